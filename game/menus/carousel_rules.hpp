#pragma once
// The level carousel's rules that need no scene: where the holder settles
// after a release, where the two page buttons send it, and where the page
// indicator's filled dot sits. Pages are given by the holder's x.

#include <array>
#include <limits>
#include <optional>

#include "eng/math.hpp"

namespace menus::carousel {

inline constexpr float kPage1 = 0.0f;
inline constexpr float kPage2 = -20.0f;
inline constexpr float kPage3 = -40.0f;
inline constexpr float kRestY = -1.32f;  // the holder's resting height
inline constexpr int kLevels = 30;

// A release faster than this in the direction of the last movement carries
// the holder one page further than the band it is in.
inline constexpr float kFlickSpeed = 0.75f;

// One band of holder x with its target page for a slow release and a flick.
struct SnapBand {
    float edge;  // towards page 1: the band holds x < edge; towards page 3: x > edge
    float slow;
    float fast;
};

// Bands in the order they are tried.
inline constexpr std::array<SnapBand, 3> kSnapTowardsPage1{{
    {-33.0f, kPage3, kPage2},
    {-13.0f, kPage2, kPage1},
    {std::numeric_limits<float>::infinity(), kPage1, kPage1},
}};
inline constexpr std::array<SnapBand, 3> kSnapTowardsPage3{{
    {-7.0f, kPage1, kPage2},
    {-27.0f, kPage2, kPage3},
    {-std::numeric_limits<float>::infinity(), kPage3, kPage3},
}};

// The page the holder settles on when released at x. `levo`: the last
// movement was towards +x (page 1); `speed` is the carousel's clamped speed.
float snapTarget(float x, bool levo, float speed);

// The page nearest to holder x.
float nearestPage(float x);

// Where a release settles when the stroke began on page `from`: the snap
// target, but never more than one page away from `from`, so that a long
// quick swipe turns one page like a short one.
float settleTarget(float x, bool levo, float speed, float from);

// The right button: page 1 -> 2 -> 3; nothing on page 3.
std::optional<float> rightButtonPage(float x);
// The left button: page 3 -> 2 -> 1; nothing on page 1.
std::optional<float> leftButtonPage(float x);

// The filled dot of the page indicator for holder x; it switches at -10 and
// -30, while the holder is still on its way.
eng::Vec3 pageDotPosition(float x);

}  // namespace menus::carousel
