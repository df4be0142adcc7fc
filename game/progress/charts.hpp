#pragma once
// The progress screen's charts, as bars under the objects the scene gives
// for them, measured from their bottom-left corner.

#include <array>

#include "eng/math.hpp"
#include "eng/object.hpp"
#include "progress/object_pool.hpp"
#include "progress/progress_texts.hpp"
#include "learning/summary.hpp"

namespace progress {

// Answers per day, today last, in an area `area` wide and high: the right
// answers at the bottom, the wrong ones stacked on them; under each day a
// mark per practice session (three to a row). Returns the number of answers
// the full height stands for (at least 1).
int drawDayChart(const std::array<learning::Day, learning::kDays>& days, eng::GameObject& parent, eng::Vec2 area, ObjectPool& bars,
                 ObjectPool& marks);

// Week by week, each week with answers as a bar with its figure above it:
// the share of right answers, or (`speed`) the typical answer time against
// the slowest week's (at least 1 s). The figures are `labelSize` high.
void drawWeekChart(const std::array<learning::Week, learning::kWeeks>& weeks, bool speed, const ProgressTexts& texts,
                   eng::GameObject& parent, eng::Vec2 area, float labelSize, ObjectPool& bars, ObjectPool& labels);

}  // namespace progress
