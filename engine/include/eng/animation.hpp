#pragma once
// Keyframe animation by clip name. A clip moves, scales and shows or hides the
// object that plays it (its local position, local scale and its renderer).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/math.hpp"

namespace eng {

class GameObject;

enum class WrapMode { Once, Loop, ClampForever };

template <class T>
struct Keyframe {
    float time;
    T value;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    WrapMode wrap = WrapMode::Once;
    std::vector<Keyframe<Vec3>> position;  // local position
    std::vector<Keyframe<Vec3>> scale;     // local scale
    std::vector<Keyframe<bool>> visible;   // renderer (and text) on or off; step keys
};

struct AnimationState {
    std::string name;
    float speed = 1;
    int layer = 0;
    float time = 0;
    bool playing = false;
};

class Animation {
public:
    void addClip(AnimationClip clip);
    // The default clip: played automatically on activation when
    // `playAutomatically` is set, and the one whose length callers ask for.
    void setDefaultClip(std::string_view name) { defaultClip_ = std::string(name); }
    const AnimationClip* defaultClip() const { return clip(defaultClip_); }
    const AnimationClip* clip(std::string_view name) const;
    float clipLength(std::string_view name) const;

    // Plays the clip from its start and stops the other clips of its layer. A
    // looping clip that is already playing goes on where it is, so that a
    // behaviour may ask for its walk cycle every frame.
    bool play(std::string_view name);
    void stop();
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;
    std::vector<std::string> playingClips() const;

    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;

    // Advances every playing state by dt x its speed and applies the result.
    void advance(GameObject& owner, float dt);
    // Applies a state's pose at its current time (used right after play()).
    void sample(GameObject& owner, const AnimationState& s) const;

    bool playAutomatically = false;

private:
    std::vector<AnimationClip> clips_;
    std::vector<AnimationState> states_;
    std::string defaultClip_;
};

}  // namespace eng
