// Where the level carousel's holder settles, where its page buttons send it and
// where the page indicator's dot sits, at the edges of every band.

#include "menus/carousel_rules.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace menus::carousel {
namespace {

TEST(CarouselRules, SnapTargetByPositionDirectionAndSpeed) {
    struct Case {
        float x;
        bool levo;
        float speed;
        float target;
    };
    const std::vector<Case> cases = {
        // Moving towards page 1: bands split at -13 and -33; a flick is speed >= 0.75.
        {-12, true, 0, kPage1},
        {-13, true, 0, kPage1},
        {-13, true, 5, kPage1},
        {-14, true, 0, kPage2},
        {-14, true, 0.74f, kPage2},
        {-14, true, 0.75f, kPage1},
        {-33, true, 0, kPage2},
        {-33, true, 0.75f, kPage1},
        {-33.5f, true, 0.74f, kPage3},
        {-33.5f, true, 0.75f, kPage2},
        {-40, true, 0, kPage3},
        {0, true, 5, kPage1},
        // Moving towards page 3 (or not at all): bands split at -7 and -27; a
        // flick is speed < -0.75.
        {-8, false, 0, kPage2},
        {-7, false, 0, kPage2},
        {-6, false, 0, kPage1},
        {-6, false, -0.75f, kPage1},
        {-6, false, -0.76f, kPage2},
        {-7, false, -1, kPage3},
        {-26.5f, false, 0, kPage2},
        {-26.5f, false, -0.76f, kPage3},
        {-27, false, 0, kPage3},
        {-27, false, -5, kPage3},
        {0, false, 0, kPage1},
        {-40, false, 0, kPage3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(snapTarget(c.x, c.levo, c.speed), c.target)
            << "x " << c.x << (c.levo ? " towards page 1" : " towards page 3") << " speed " << c.speed;
}

// A stroke turns one page at most, from the page it began on, whatever its
// speed and length; within that, the snap's bands and flicks stand.
TEST(CarouselRules, AStrokeSettlesAtMostOnePageFromWhereItBegan) {
    struct Case {
        float from, x;
        bool levo;
        float speed;
        float target;
    };
    const std::vector<Case> cases = {
        {kPage1, -9, false, -5, kPage2},    // a flick past the band: one page, not two
        {kPage1, -30, false, 0, kPage2},    // dragged to page 3's band
        {kPage1, -6, false, -5, kPage2},    // a flick within the first band
        {kPage1, -6, false, 0, kPage1},     // a slow release near its page
        {kPage3, -31, true, 5, kPage2},     // back from page 3, quickly
        {kPage3, -10, true, 0, kPage2},     // dragged to page 1's band
        {kPage2, -11, true, 5, kPage1},     // one page either way from page 2
        {kPage2, -29, false, -5, kPage3},
        {kPage2, -21, true, 0, kPage2},
        {kPage1, 0, true, 5, kPage1},       // nothing beyond the first page
        {kPage3, -40, false, -5, kPage3},   // nor beyond the last
    };
    for (const Case& c : cases)
        EXPECT_EQ(settleTarget(c.x, c.levo, c.speed, c.from), c.target)
            << "from " << c.from << " to x " << c.x << " speed " << c.speed;
    const std::vector<std::pair<float, float>> nearest = {{0, kPage1}, {-9.9f, kPage1}, {-10.1f, kPage2},
                                                          {-29.9f, kPage2}, {-30.1f, kPage3}, {-45, kPage3},
                                                          {3, kPage1}};
    for (const auto& [x, page] : nearest) EXPECT_EQ(nearestPage(x), page) << "x " << x;
}

TEST(CarouselRules, PageButtonsStepOnePageAndStopAtTheEnds) {
    struct Case {
        float x;
        std::optional<float> right, left;
    };
    const std::vector<Case> cases = {
        {0, kPage2, std::nullopt},        {-9.9f, kPage2, std::nullopt}, {-10, kPage3, std::nullopt},
        {-10.1f, kPage3, kPage1},         {-20, kPage3, kPage1},         {-29.9f, kPage3, kPage1},
        {-30, std::nullopt, kPage1},      {-30.1f, std::nullopt, kPage2}, {-40, std::nullopt, kPage2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rightButtonPage(c.x), c.right) << "right button at x " << c.x;
        EXPECT_EQ(leftButtonPage(c.x), c.left) << "left button at x " << c.x;
    }
}

TEST(CarouselRules, PageDotSwitchesAtMinusTenAndMinusThirty) {
    const eng::Vec3 first{-0.795f, -4.076f, -0.2f}, second{0, -4.076f, -0.2f}, third{0.803f, -4.076f, -0.2f};
    const std::vector<std::pair<float, eng::Vec3>> cases = {
        {0, first},       {-9.99f, first},  {-10, second}, {-20, second},
        {-29.99f, second}, {-30, second},   {-30.01f, third}, {-40, third},
    };
    for (const auto& [x, dot] : cases) EXPECT_EQ(pageDotPosition(x), dot) << "x " << x;
}

}  // namespace
}  // namespace menus::carousel
