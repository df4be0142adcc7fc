#include "eng/animation.hpp"

#include <algorithm>
#include <cmath>

#include "eng/log.hpp"
#include "eng/object.hpp"

namespace eng {

void Animation::addClip(AnimationClip clip) {
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](auto& c) { return c.name == clip.name; });
    if (it != clips_.end()) {
        *it = std::move(clip);
        return;
    }
    AnimationState s;
    s.name = clip.name;
    states_.push_back(s);
    clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::clip(std::string_view name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

float Animation::clipLength(std::string_view name) const {
    const AnimationClip* c = clip(name);
    return c ? c->length : 0.0f;
}

AnimationState* Animation::state(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::play(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) {
        logLine("Animation: no clip named \"" + std::string(name) + "\"");
        return false;
    }
    const AnimationClip* c = clip(name);
    if (s->playing && c->wrap == WrapMode::Loop) return true;
    for (auto& o : states_)
        if (o.layer == s->layer) o.playing = false;
    s->time = 0;
    s->playing = true;
    return true;
}

void Animation::stop() {
    for (auto& s : states_) {
        s.playing = false;
        s.time = 0;
    }
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->playing;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s.playing; });
}

std::vector<std::string> Animation::playingClips() const {
    std::vector<std::string> out;
    for (auto& s : states_)
        if (s.playing) out.push_back(s.name);
    return out;
}

namespace {
template <class T>
T interpolate(const std::vector<Keyframe<T>>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float span = b.time - a.time;
            float f = span > 0 ? (t - a.time) / span : 1.0f;
            return lerp(a.value, b.value, f);
        }
    }
    return keys.back().value;
}

bool stepValue(const std::vector<Keyframe<bool>>& keys, float t) {
    bool v = keys.front().value;
    for (auto& k : keys)
        if (k.time <= t) v = k.value;
    return v;
}
}  // namespace

void Animation::sample(GameObject& owner, const AnimationState& s) const {
    const AnimationClip* c = clip(s.name);
    if (!c) return;
    if (!c->position.empty()) owner.setLocalPosition(interpolate(c->position, s.time));
    if (!c->scale.empty()) owner.setLocalScale(interpolate(c->scale, s.time));
    if (!c->visible.empty()) {
        bool v = stepValue(c->visible, s.time);
        if (auto* r = owner.renderer()) r->enabled = v;
        if (auto* t = owner.text()) t->enabled = v;
    }
}

void Animation::advance(GameObject& owner, float dt) {
    for (auto& s : states_) {
        if (!s.playing) continue;
        const AnimationClip* c = clip(s.name);
        s.time += dt * s.speed;
        switch (c->wrap) {
            case WrapMode::Loop:
                if (c->length > 0) s.time = std::fmod(s.time, c->length);
                if (s.time < 0) s.time += c->length;
                break;
            case WrapMode::Once:
                if (s.time >= c->length) {
                    s.time = c->length;
                    sample(owner, s);
                    s.playing = false;
                    continue;
                }
                break;
            case WrapMode::ClampForever:
                if (s.time > c->length) s.time = c->length;
                break;
        }
        sample(owner, s);
    }
}

}  // namespace eng
