// The "who is playing?" screen's rules: where the cards stand for every
// number of children.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "arabic_shaper.hpp"
#include "children/roster.hpp"
#include "menus/who_is_playing.hpp"

namespace {

using menus::cardPlace;

// The menu's screens are laid out across 17.8 units of width and 10 of
// height; a card is 3 units square with its name tag below, 3.9 units wide.
constexpr float kHalfWidth = 8.9f;
constexpr float kCard = 3.0f, kTagWidth = 3.9f, kTagBelow = 1.95f + 0.4f;
constexpr float kTitleBottom = 4.2f - 0.575f;

TEST(ChildCards, EveryCountFitsTheScreenInRowsWithoutOverlap) {
    // A card's tile and tag together, relative to the card's centre.
    constexpr float kTop = kCard / 2;
    for (int count = 1; count <= children::kMaxChildren; ++count) {
        SCOPED_TRACE("children: " + std::to_string(count));
        std::map<float, float> rowSums;
        for (int i = 0; i < count; ++i) {
            const eng::Vec3 a = cardPlace(i, count);
            rowSums[a.y] += a.x;
            EXPECT_LE(std::abs(a.x) + kTagWidth / 2, kHalfWidth) << "card " << i;
            EXPECT_LE(a.y + kTop, kTitleBottom) << "card " << i;
            EXPECT_GE(a.y - kTagBelow, -5.0f) << "card " << i;
            for (int j = i + 1; j < count; ++j) {
                const eng::Vec3 b = cardPlace(j, count);
                const bool sideBySide = std::abs(a.x - b.x) < kTagWidth;
                const bool level = a.y - kTagBelow < b.y + kTop && b.y - kTagBelow < a.y + kTop;
                EXPECT_FALSE(sideBySide && level) << "cards " << i << " and " << j << " overlap";
                // The list's order reads row by row, left to right.
                EXPECT_TRUE(b.y < a.y || (b.y == a.y && b.x > a.x)) << "cards " << i << " and " << j;
            }
        }
        for (const auto& [y, sum] : rowSums) EXPECT_NEAR(sum, 0.0f, 1e-4f) << "the row at " << y << " is off centre";
    }
}

TEST(ChildCards, RowsOfFiveAndMoreSplitWithTheLongerRowFirst) {
    const struct {
        int count, firstRow;
    } cases[] = {{1, 1}, {4, 4}, {5, 3}, {6, 3}, {7, 4}, {8, 4}};
    for (const auto& c : cases) {
        int first = 0;
        for (int i = 0; i < c.count; ++i) first += cardPlace(i, c.count).y == cardPlace(0, c.count).y;
        EXPECT_EQ(first, c.firstRow) << c.count << " children";
    }
}

}  // namespace
