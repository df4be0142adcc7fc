#pragma once
// The plain components an object can carry besides its behaviours: a sprite
// renderer, a 3D text, a box collider, an audio source. Animation has its own
// header. All are value types so that a template object can be copied.

#include <array>
#include <string>

#include "eng/math.hpp"

namespace eng {

// A textured quad facing the camera. `size` is its width and height in world
// units at scale 1; the main texture is the material's picture.
struct SpriteRenderer {
    bool enabled = true;
    std::string texture;
    Vec2 size{1, 1};
    Color color;
    // Texture coordinates of the quad's four vertices in the order
    // (left-bottom, right-bottom, left-top, right-top).
    std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}};
};

enum class TextAnchor { Center, Left, Right };

// A 3D text: a string drawn in the world at the object's position.
struct TextMesh {
    bool enabled = true;
    std::string text;
    float characterSize = 0.5f;  // line height in world units at scale 1
    Color color{0.1f, 0.1f, 0.1f, 1};
    TextAnchor anchor = TextAnchor::Center;
    bool bold = false;
};

// An axis-aligned box for ray casts and collisions, centred on the object's
// position plus `center`, scaled with the object.
struct BoxCollider {
    bool enabled = true;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
};

// A sound source. Playback is counted in unscaled time, so "is playing" holds
// as long as the clip really sounds, also while the game is paused.
struct AudioSource {
    std::string clip;
    float clipLength = 0;  // seconds
    float volume = 1;
    bool loop = false;
    bool playing = false;
    float position = 0;  // seconds into the clip
    // Bumped on every play() so a mixer can tell a restart from a continuation.
    unsigned playCount = 0;

    void play() {
        playing = clipLength > 0 || loop;
        position = 0;
        ++playCount;
    }
    void stop() {
        playing = false;
        position = 0;
    }
    bool isPlaying() const { return playing; }
    void advance(float unscaledDt) {
        if (!playing) return;
        position += unscaledDt;
        if (position >= clipLength) {
            if (loop && clipLength > 0) {
                while (position >= clipLength) position -= clipLength;
            } else {
                playing = false;
            }
        }
    }
};

}  // namespace eng
