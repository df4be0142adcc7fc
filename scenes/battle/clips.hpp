/*
 * Packs a name, length, wrap mode and keyframes into a single clip, moving the lists in rather
 * than copying them.
 */
#pragma once
// Building keyframe clips for scene content.

#include <string>
#include <utility>
#include <vector>

#include "eng/animation.hpp"

namespace scenes::battle {

// Without a scale argument the clip has no scale keys, only position ones.
inline eng::AnimationClip makeClip(std::string name, float length, eng::WrapMode wrap,
                                   std::vector<eng::Keyframe<eng::Vec3>> position,
                                   std::vector<eng::Keyframe<eng::Vec3>> scale = {}) {
    eng::AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.wrap = wrap;
    c.position = std::move(position);
    c.scale = std::move(scale);
    return c;
}

}  // namespace scenes::battle
