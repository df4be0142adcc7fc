/*
 * Builds the pool in three stages: levels give operand ranges, a range gives its facts, and the
 * facts are joined into one list. Each stage drops duplicates and keeps the first occurrence,
 * which is what preserves the order of the levels.
 */
#include "practice/fact_pool.hpp"

#include <algorithm>
#include <set>

namespace practice {
namespace {

bool switchedOn(int op, quiz::Enabled on) {
    switch (op) {
        case quiz::kOduzimanje: return on.S;
        case quiz::kMnozenje: return on.M;
        case quiz::kDeljenje: return on.D;
        default: return true;
    }
}

void addRange(std::vector<quiz::OpRange>& out, const quiz::OpRange& r, quiz::Enabled on) {
    if (!switchedOn(r.op, on)) return;
    if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
}

}  // namespace

std::vector<quiz::OpRange> rangesOfLevels(int upToLevel, quiz::Enabled on) {
    std::vector<quiz::OpRange> out;
    // A level below the first counts as the first and one above the last as the last, so any
    // number gives a valid span.
    const int last = std::clamp(upToLevel, quiz::kPrviNivo, quiz::kPoslednjiNivo);
    for (int level = quiz::kPrviNivo; level <= last; ++level) {
        if (level < quiz::kPrviSlobodniNivo) {
            addRange(out, quiz::configureLevel(level, on).range, on);
            continue;
        }
        for (const quiz::Nivo25Row& row : quiz::kNivo25PlusTable) {
            if (row.level != level || !row.when.matches(on)) continue;
            // byValue is indexed from 0 whatever drawMin is: a draw of 1 to 4 gives four values,
            // at 0 to 3.
            const int values = row.choice.drawMax - row.choice.drawMin + 1;
            for (int v = 0; v < values; ++v) addRange(out, row.choice.byValue[static_cast<std::size_t>(v)], on);
        }
    }
    return out;
}

std::vector<progress::Fact> factsOfRange(const quiz::OpRange& r) {
    std::set<progress::Fact> seen;
    std::vector<progress::Fact> out;
    auto add = [&](int op, int x, int y) {
        progress::Fact f{op, x, y};
        if ((op == quiz::kSabiranje || op == quiz::kMnozenje) && f.y < f.x) std::swap(f.x, f.y);
        if (seen.insert(f).second) out.push_back(f);
    };
    for (int a = r.donja; a <= r.gornja; ++a) {
        for (int b = r.donja; b <= r.gornja; ++b) {
            // In a range from 0, the operands 0 and 1 both become 1; add drops the repeats.
            const int p = std::max(a, 1), q = std::max(b, 1);  // no 0 in x and division
            switch (r.op) {
                // a is the answer and b the number taken away: 3 and 4 give 7 - 4.
                case quiz::kOduzimanje: add(r.op, a + b, b); break;
                case quiz::kMnozenje:
                    // Drops 12 x 10 but keeps 12 x 9 and 11 x 11. Division has no such limit.
                    if ((p >= 12 && q >= 10) || (p >= 10 && q >= 12)) break;
                    add(r.op, p, q);
                    break;
                case quiz::kDeljenje: add(r.op, p * q, q); break;
                default: add(quiz::kSabiranje, a, b); break;
            }
        }
    }
    // Stable, so facts with equal answers keep the order in which the loops made them.
    std::stable_sort(out.begin(), out.end(), [](const progress::Fact& a, const progress::Fact& b) {
        return progress::answerOf(a) < progress::answerOf(b);
    });
    return out;
}

std::vector<progress::Fact> factsOfLevels(int upToLevel, quiz::Enabled on) {
    std::set<progress::Fact> seen;
    std::vector<progress::Fact> out;
    for (const quiz::OpRange& r : rangesOfLevels(upToLevel, on)) {
        for (const progress::Fact& f : factsOfRange(r)) {
            if (seen.insert(f).second) out.push_back(f);
        }
    }
    return out;
}

}  // namespace practice
