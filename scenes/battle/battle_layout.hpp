#pragma once
// Where the battle's things stand and how long its clips run (the sounds'
// lengths come from the sound bank). World frame: the camera looks along +z
// from z = -10, 10 units high, so at 16:9 x runs from about -8.9 to 8.9; nearer is smaller z. Taps
// hit the nearest collider, so screens sit nearer than the board, the board
// nearer than the battlefield, and the background is far behind everything,
// also behind the fallen zombies (which go back to z 18 and more).
//
// The row's placement, the attack range and the clip lengths are chosen
// together: at difficulty 1 a player who answers every question right within
// 3 s wins every level, at difficulty 3 one who answers within 1.5 s does, and
// at difficulty 3 five seconds per answer loses the long levels.

#include "eng/math.hpp"

namespace scenes::battle::layout {

// Depths.
inline constexpr float kZPozadina = 50.0f;
inline constexpr float kZBojiste = 0.0f;
inline constexpr float kZTabla = -1.0f;
// Screens: nearer than the hit effects, which appear at z -5.8.
inline constexpr float kZEkran = -6.0f;

// Background, 16:9 to fill the screen.
inline constexpr eng::Vec2 kVelicinaPozadine{17.78f, 10.0f};

// The board at the top, with the equation, three answer buttons and the verdict.
inline constexpr eng::Vec3 kTabla{0.0f, 2.6f, kZTabla};
inline constexpr eng::Vec2 kVelicinaTable{8.0f, 4.4f};
inline constexpr float kTablaGore = 3.4f;    // "nagore" lifts the board this far; only the verdict stays in view
inline constexpr float kTablaKlip = 0.5f;    // "nagore" and "nadole"
inline constexpr float kJednacinaY = 0.95f;  // local to the board
inline constexpr float kDugmiciY = -0.45f;
inline constexpr float kRazmakDugmica = 2.5f;
inline constexpr eng::Vec2 kVelicinaDugmeta{2.1f, 1.1f};
inline constexpr float kPresudaY = -1.7f;
inline constexpr eng::Vec3 kPoeni{-8.4f, 4.5f, kZTabla};
inline constexpr eng::Vec3 kHighscore{-8.4f, 3.95f, kZTabla};
inline constexpr eng::Vec3 kPauza{8.2f, 4.3f, -1.5f};
inline constexpr eng::Vec2 kVelicinaPauze{1.0f, 1.0f};
inline constexpr eng::Vec2 kPovrsinaPauze{1.8f, 1.6f};  // the wider touch area around it

// The hero at the left; his feet on the ground line.
inline constexpr float kTlo = -2.8f;
inline constexpr eng::Vec3 kHeroj{-6.9f, -1.3f, kZBojiste};
inline constexpr eng::Vec2 kVelicinaHeroja{2.0f, 3.0f};
inline constexpr eng::Vec3 kRuka{0.8f, -0.1f, -0.1f};  // tools in hand, local to the figure
inline constexpr float kT1 = 0.4f;  // throw; not longer than the board's slide, so the next tool is ready
inline constexpr float kL1 = 0.3f;  // bow raised
inline constexpr float kL2 = 0.4f;  // bow released
inline constexpr float kL3 = 0.3f;  // bow drawn

// Flights, local to the hero: from the hand to past x = 12, at the height of
// the zombies' hit targets. Fast enough to reach any zombie before the same
// copy can be thrown again.
inline constexpr eng::Vec3 kPocetakLeta{0.9f, -0.1f, 0.0f};
inline constexpr float kKrajLeta = 21.0f;
inline constexpr float kLetSestar = 0.75f;
inline constexpr float kLetLenjir = 0.7f;
inline constexpr float kLetTrougao = 0.75f;
inline constexpr float kLetOlovka = 0.6f;
inline constexpr eng::Vec3 kKolajderAlata{0.6f, 0.5f, 1.0f};

// The zombie row: the first zombie just off the right edge.
inline constexpr float kPozicija = 9.8f;
inline constexpr float kRazlikaPozicija = 2.6f;
inline constexpr float kZombiY = -1.6f;
inline constexpr float kDomet = 1.4f;  // attack range: stands right before the hero
inline constexpr eng::Vec3 kMeta{1.2f, 2.0f, 1.0f};     // hit target, around the upper body
inline constexpr float kMetaY = 0.1f;
inline constexpr eng::Vec3 kNoge{1.0f, 0.5f, 1.0f};     // root collider, around the legs
inline constexpr float kNogeY = -0.95f;
inline constexpr float kHod = 1.8f;      // "walk", looping
inline constexpr float kNapad = 1.2f;    // "attack", looping
inline constexpr float kPad = 0.8f;      // "deadlevo": the victory waits for it
inline constexpr float kPrasak = 0.35f;  // the hit effect's life

}  // namespace scenes::battle::layout
