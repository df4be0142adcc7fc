#pragma once
// Where the battle's things stand and how long its clips run (the sounds'
// lengths come from the sound bank). World frame: the camera looks along +z
// from z = -10, 10 units high on every screen shape, so at 16:9 x runs from
// about -8.9 to 8.9, at 4:3 from -6.7 to 6.7 and at 21:9 from -11.9 to 11.9;
// nearer is smaller z. The layout adjusters (Rezolucije) move the hero, the
// spot the zombies walk to, the flying tools and the pause button inward on
// narrower screens; what they move is a holder whose art hangs at an offset
// that is the same in every band. Taps
// hit the nearest collider, so screens sit nearer than the board, the board
// nearer than the battlefield, and the background is far behind everything,
// also behind the fallen zombies (which go back to z 18 and more).
//
// The row's placement, the attack range and the clip lengths are chosen
// together: at difficulty 1 a player who answers every question right within
// 3 s wins every level, at difficulty 3 one who answers within 1.5 s does, and
// at difficulty 3 five seconds per answer loses the long levels.

#include "eng/math.hpp"

namespace scenes::battle::placements {

// Depths.
inline constexpr float kZPozadina = 50.0f;
inline constexpr float kZBojiste = 0.0f;
inline constexpr float kZTabla = -1.0f;
// Screens: nearer than the hit effects, which appear at z -5.8.
inline constexpr float kZEkran = -6.0f;

// Background: the 16:9 picture (17.78 x 10) with bleed on every side, so that
// it covers every screen narrower than 2:1 as it is and, grown by 1.21 on 2:1
// and wider, every screen up to 2.44:1. It grows about the ground line, so
// the hero and the zombies stay on the playground.
inline constexpr eng::Vec2 kVelicinaPozadine{20.22f, 10.22f};

// The board at the top, with the equation, three answer buttons and the verdict.
inline constexpr eng::Vec3 kTabla{0.0f, 2.6f, kZTabla};
inline constexpr eng::Vec2 kVelicinaTable{8.0f, 4.4f};
inline constexpr float kTablaGore = 3.4f;    // "nagore" lifts the board this far; only the verdict stays in view
inline constexpr float kTablaKlip = 0.5f;    // "nagore" and "nadole"
inline constexpr float kJednacinaY = 0.95f;  // local to the board
inline constexpr float kDugmiciY = -0.45f;
inline constexpr float kRazmakDugmica = 2.5f;
inline constexpr eng::Vec2 kVelicinaDugmeta{2.1f, 1.1f};
// An answer's hit area reaches a little above and below its picture, to a
// fingertip's height.
inline constexpr eng::Vec2 kDodirDugmeta{2.1f, 1.45f};
inline constexpr float kPresudaY = -1.7f;
// The verdict's sign, and where its words begin after it.
inline constexpr float kZnakPresudeX = -1.2f;
inline constexpr eng::Vec2 kVelicinaZnaka{0.5f, 0.5f};
inline constexpr float kPresudaX = -0.85f;
// The score and the best score, each after its picture, on a plate pinned to
// the top-left corner; local to the plate's holder, whose origin is half a
// unit inside the corner.
inline constexpr eng::Vec3 kTablica{0.95f, -0.15f, 0.05f};
inline constexpr eng::Vec2 kVelicinaTablice{2.6f, 1.25f};
inline constexpr eng::Vec3 kIkonaPoena{0.05f, 0.12f, -0.01f};
inline constexpr eng::Vec3 kIkonaRekorda{0.05f, -0.44f, -0.01f};
inline constexpr eng::Vec2 kVelicinaIkone{0.5f, 0.5f};
inline constexpr eng::Vec3 kPoeni{0.45f, 0.12f, -0.02f};
inline constexpr eng::Vec3 kHighscore{0.45f, -0.44f, -0.02f};
// The pause button hangs below and left of the point Rezolucije places (y
// 4.8, x half a unit or more inside the right edge), so it stays whole.
inline constexpr eng::Vec3 kPauza{-0.2f, -0.55f, -1.5f};
inline constexpr eng::Vec2 kVelicinaPauze{1.0f, 1.0f};
inline constexpr eng::Vec2 kPovrsinaPauze{1.5f, 1.5f};  // the wider touch area around it, fingertip-sized

// The hero at the left; his feet on the ground line. Rezolucije puts his
// holder (Geek) 5.8 units right of the spot the zombies walk to (Gee) in
// every band; the figure hangs from it just right of that spot.
inline constexpr float kTlo = -2.8f;
inline constexpr eng::Vec3 kFigura{-5.45f, -0.3f, 0.0f};  // local to Geek
// Where the figure stands relative to Gee (the zombies stop kDomet from Gee).
inline constexpr float kFiguraOdGee = 0.35f;
inline constexpr eng::Vec2 kVelicinaHeroja{2.0f, 3.0f};
inline constexpr eng::Vec3 kRuka{0.8f, -0.1f, -0.1f};  // tools in hand, local to the figure
inline constexpr float kT1 = 0.4f;  // throw; not longer than the board's slide, so the next tool is ready
inline constexpr float kL1 = 0.3f;  // bow raised
inline constexpr float kL2 = 0.4f;  // bow released
inline constexpr float kL3 = 0.3f;  // bow drawn

// Flights, local to a flying tools' holder (leteci, leteciR, leteciRR), which
// Rezolucije puts 7 units right of Gee and 1 unit above it: from the hand to
// past the right edge of the widest screen, at the height of the zombies' hit
// targets. Fast enough to reach any zombie before the same copy can be thrown
// again.
inline constexpr float kLeteciOdGee = 7.0f;
inline constexpr eng::Vec3 kPocetakLeta{kFiguraOdGee + 0.9f - kLeteciOdGee, -1.4f, 0.0f};
inline constexpr float kKrajLeta = kFiguraOdGee + 21.0f - kLeteciOdGee;
inline constexpr float kLetSestar = 0.75f;
inline constexpr float kLetLenjir = 0.7f;
inline constexpr float kLetTrougao = 0.75f;
inline constexpr float kLetOlovka = 0.6f;
inline constexpr eng::Vec3 kKolajderAlata{0.6f, 0.5f, 1.0f};

// The zombie row: at 16:9 the first zombie just off the right edge. On other
// shapes the row starts as far from Gee as at 16:9, so every band has the same
// walk.
inline constexpr float kPozicija = 9.8f;
inline constexpr float kGee169 = -7.5f;
inline constexpr float kRazlikaPozicija = 2.6f;
inline constexpr float kZombiY = -1.6f;
inline constexpr float kDomet = 1.4f + kFiguraOdGee;  // attack range: stands right before the hero
inline constexpr eng::Vec3 kMeta{1.2f, 2.0f, 1.0f};     // hit target, around the upper body
inline constexpr float kMetaY = 0.1f;
inline constexpr eng::Vec3 kNoge{1.0f, 0.5f, 1.0f};     // root collider, around the legs
inline constexpr float kNogeY = -0.95f;
inline constexpr float kHod = 1.8f;      // "walk", looping
inline constexpr float kNapad = 1.2f;    // "attack", looping
inline constexpr float kPad = 0.8f;      // "deadlevo": the victory waits for it
inline constexpr float kPrasak = 0.35f;  // the hit effect's life

}  // namespace scenes::battle::placements
