#include "menus/carousel_rules.hpp"

#include <algorithm>
#include <cmath>

namespace menus::carousel {

float snapTarget(float x, bool levo, float speed) {
    if (levo) {
        const bool fast = speed >= kFlickSpeed;
        // The first match wins: x = -15 fails -33 but is below -13, giving -20 when slow and 0 for
        // a flick.
        for (const SnapBand& b : kSnapTowardsPage1)
            if (x < b.edge) return fast ? b.fast : b.slow;
        return kPage1;
    }
    // Speed is signed here, and exactly -0.75 still counts as slow.
    const bool fast = speed < -kFlickSpeed;
    for (const SnapBand& b : kSnapTowardsPage3)
        if (x > b.edge) return fast ? b.fast : b.slow;
    return kPage3;
}

float nearestPage(float x) {
    const float page = std::round(x / (kPage2 - kPage1)) * (kPage2 - kPage1);
    return std::clamp(page, kPage3, kPage1);
}

float settleTarget(float x, bool levo, float speed, float from) {
    constexpr float kOnePage = kPage1 - kPage2;
    return std::clamp(snapTarget(x, levo, speed), from - kOnePage, from + kOnePage);
}

std::optional<float> rightButtonPage(float x) {
    if (x > -10.0f) return kPage2;
    if (x > -30.0f) return kPage3;
    return std::nullopt;
}

std::optional<float> leftButtonPage(float x) {
    if (x < -30.0f) return kPage2;
    if (x < -10.0f) return kPage1;
    return std::nullopt;
}

eng::Vec3 pageDotPosition(float x) {
    constexpr float kY = -4.076f, kZ = -0.2f;
    if (x < -30.0f) return {0.803f, kY, kZ};
    if (x > -10.0f) return {-0.795f, kY, kZ};
    return {0.0f, kY, kZ};
}

}  // namespace menus::carousel
