#include "progress/charts.hpp"

#include <algorithm>
#include <string>

#include "arabic_shaper.hpp"
#include "progress/colours.hpp"

namespace progress {

int drawDayChart(const std::array<learning::Day, learning::kDays>& days, eng::GameObject& parent, eng::Vec2 area, ObjectPool& bars,
                 ObjectPool& marks) {
    int top = 1;
    for (const learning::Day& d : days) top = std::max(top, d.total());
    const float step = area.x / static_cast<float>(learning::kDays);
    std::size_t used = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const learning::Day& d = days[i];
        float base = 0;
        for (int part = 0; part < 2; ++part) {
            const int count = part == 0 ? d.right : d.wrong;
            if (count == 0) continue;
            const float h = area.y * static_cast<float>(count) / static_cast<float>(top);
            eng::GameObject& o = bars.take(used++, parent);
            o.setLocalPosition({step * (static_cast<float>(i) + 0.5f), base + h / 2, 0});
            o.renderer()->size = {step * 0.7f, h};
            o.renderer()->color = part == 0 ? kRightColour.color : kWrongColour.color;
            base += h;
        }
    }
    bars.hideFrom(used);

    constexpr int kPerRow = 3, kRows = 2;
    const float gap = kPracticeMarkSide * 1.3f;
    std::size_t placed = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const int n = std::min(days[i].practiceSessions, kPerRow * kRows);
        for (int k = 0; k < n; ++k) {
            const int inRow = std::min(kPerRow, n - k / kPerRow * kPerRow);
            const float x = step * (static_cast<float>(i) + 0.5f) +
                            gap * (static_cast<float>(k % kPerRow) - static_cast<float>(inRow - 1) / 2);
            eng::GameObject& o = marks.take(placed++, parent);
            o.setLocalPosition({x, -gap * (1.0f + static_cast<float>(k / kPerRow)), 0});
            o.renderer()->size = {kPracticeMarkSide, kPracticeMarkSide};
            o.renderer()->color = kPracticeColour.color;
        }
    }
    marks.hideFrom(placed);
    return top;
}

void drawWeekChart(const std::array<learning::Week, learning::kWeeks>& weeks, bool speed, const ProgressTexts& texts,
                   eng::GameObject& parent, eng::Vec2 area, float labelSize, ObjectPool& bars, ObjectPool& labels) {
    int slowest = 1000;
    for (const learning::Week& w : weeks) slowest = std::max(slowest, w.medianMs);
    const float step = area.x / static_cast<float>(learning::kWeeks);
    std::size_t used = 0, written = 0;
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        const learning::Week& w = weeks[i];
        if (w.answers == 0) continue;
        const float share = speed ? static_cast<float>(w.medianMs) / static_cast<float>(slowest)
                                  : static_cast<float>(w.percentRight()) / 100.0f;
        const float h = std::max(area.y * share, 0.02f);
        const float x = step * (static_cast<float>(i) + 0.5f);
        eng::GameObject& b = bars.take(used++, parent);
        b.setLocalPosition({x, h / 2, 0});
        b.renderer()->size = {step * 0.6f, h};
        b.renderer()->color = speed ? kSpeedColour.color : kRightColour.color;
        eng::GameObject& l = labels.take(written++, parent);
        l.setLocalPosition({x, h + labelSize * 0.7f, 0});
        l.text()->characterSize = labelSize;
        l.text()->text = speed ? seconds(w.medianMs, texts) : std::to_string(w.percentRight()) + "%";
        if (texts.rightToLeft()) l.text()->text = eng::shapeArabic(l.text()->text);
    }
    bars.hideFrom(used);
    labels.hideFrom(written);
}

}  // namespace progress
