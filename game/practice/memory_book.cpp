#include "practice/memory_book.hpp"

#include <algorithm>
#include <cmath>

#include "eng/log.hpp"
#include "practice/grading.hpp"
#include "quiz/level_table.hpp"

namespace practice {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;
// UTC+14 is the furthest offset in use; the same bound is applied to the west.
constexpr int kMaxOffsetMinutes = 14 * 60;

// The largest operand bound of any level, with every operation switch.
constexpr int largestBound() {
    int most = 0;
    for (const quiz::BaseRow& r : quiz::kBaseTable) most = std::max(most, r.range.gornja);
    for (const quiz::AdjustRow& r : quiz::kAdjustTable) most = std::max(most, r.result.gornja);
    for (const quiz::Nivo25Row& r : quiz::kNivo25PlusTable)
        for (const quiz::OpRange& o : r.choice.byValue) most = std::max(most, o.gornja);
    return most;
}
// Worked out at compile time from the level tables, so a wider level widens the accepted operands
// with no change here.
constexpr int kMaxOperand = largestBound();

// C++ division rounds toward zero, which would put moments just before local 1970 on day 0. With
// -3,600,000 ms the quotient is 0 and the remainder is not, so the result is -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

std::int64_t localDay(const Clock& c) { return floorDiv(c.unixMs + std::int64_t{c.utcOffsetMinutes} * 60'000, kDayMs); }

// The checks run in order and the first that fails names the reason. The day of leeway after now
// lets through answers given before a clock was set back.
const char* rowProblem(const state::AnswerRecord& a, std::int64_t nowMs) {
    if (a.timeMs < 0 || a.timeMs > kDayMs) return "an answer time below 0 or above a day";
    if (a.atMs <= 0) return "a time before 1970";
    if (a.atMs > nowMs + kDayMs) return "a time more than a day after now";
    if (!within(a.utcOffsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes)) return "an unknown clock offset";
    const int m = kMaxOperand;
    switch (a.op) {
        case quiz::kSabiranje:
        case quiz::kMnozenje:
            if (within(a.x, 0, m) && within(a.y, 0, m)) return nullptr;
            break;
        case quiz::kOduzimanje:
            // Bounds the number taken away and the difference, not x itself, which may therefore
            // reach twice the largest bound.
            if (within(a.y, 0, m) && within(a.x - a.y, 0, m)) return nullptr;
            break;
        case quiz::kDeljenje:
            // The test for y of at least 1 must come first: it keeps the remainder and the
            // quotient from dividing by zero.
            if (within(a.y, 1, m) && a.x % a.y == 0 && within(a.x / a.y, 0, m)) return nullptr;
            break;
        default: return "an unknown operation";
    }
    return "operands outside every level's range";
}

MemoryBook MemoryBook::fromHistory(const std::vector<state::AnswerRecord>& answers, const Clock& now, Fsrs fsrs) {
    MemoryBook book(fsrs);
    std::vector<state::AnswerRecord> usable;
    usable.reserve(answers.size());
    const char* firstProblem = nullptr;
    for (const state::AnswerRecord& a : answers) {
        if (const char* problem = rowProblem(a, now.unixMs)) {
            if (!firstProblem) firstProblem = problem;
            ++book.skipped_;
            continue;
        }
        usable.push_back(a);
    }
    if (book.skipped_ > 0) {
        eng::logLine("Practice: " + std::to_string(book.skipped_) + " of " + std::to_string(answers.size()) +
                     " answers left out of the facts' memory, as they cannot be "
                     "real (the first: " +
                     firstProblem + ")");
    }
    book.tapMs_ = measureTapTime(usable);
    for (const state::AnswerRecord& a : usable) {
        // An answer stamped up to a day after now is from before a clock was
        // set back: it counts as given now.
        const learning::Fact f = learning::factOf(a);
        const bool first = a.mode == state::AnswerMode::Placement || !book.find(f);
        book.apply(f, first ? gradeOfFirst(a.right, a.timeMs, book.tapMs_) : gradeOf(a.right, a.timeMs, book.tapMs_),
                   {std::min(a.atMs, now.unixMs), a.utcOffsetMinutes});
    }
    return book;
}

void MemoryBook::apply(const learning::Fact& fact, Grade g, const Clock& at) {
    const Clock when{std::max(at.unixMs, latestMs_), at.utcOffsetMinutes};
    latestMs_ = when.unixMs;
    const std::int64_t day = localDay(when);
    auto [it, fresh] = facts_.try_emplace(fact);
    FactMemory& m = it->second;
    if (fresh) {
        m.fact = fact;
        m.memory = fsrs_.first(g);
    } else {
        // A change of time zone may step the local day back: no time passed.
        const std::int64_t elapsed = std::max<std::int64_t>(0, day - m.lastDay);
        m.memory = fsrs_.next(m.memory, static_cast<int>(std::min<std::int64_t>(elapsed, 100'000)), g);
        if (g == Grade::Again) ++m.lapses;
    }
    m.quickInARow = g == Grade::Good || g == Grade::Easy ? m.quickInARow + 1 : 0;
    m.last = when;
    m.lastDay = fresh ? day : std::max(day, m.lastDay);
    ++m.answers;
}

const FactMemory* MemoryBook::find(const learning::Fact& f) const {
    const auto it = facts_.find(f);
    return it == facts_.end() ? nullptr : &it->second;
}

Clock MemoryBook::notBeforeLast(const Clock& now) const {
    return {std::max(now.unixMs, latestMs_), now.utcOffsetMinutes};
}

double MemoryBook::recallAt(const FactMemory& m, const Clock& now) const {
    const double days = static_cast<double>(notBeforeLast(now).unixMs - m.last.unixMs) / kDayMs;
    return fsrs_.recall(days, m.memory.stability);
}

// Works in calendar days while recallAt works in elapsed time. A fact answered at 23:00 with an
// interval of 1 is due at midnight, when only 1/24 of a day has passed.
bool MemoryBook::dueAt(const FactMemory& m, const Clock& now) const {
    return localDay(notBeforeLast(now)) >= m.dueDay(fsrs_);
}

std::vector<learning::FactPlan> factPlans(const std::vector<state::AnswerRecord>& answers, eng::WallTime now) {
    const Clock clock{now.unixMs, now.utcOffsetMinutes};
    const MemoryBook book = MemoryBook::fromHistory(answers, clock);
    const std::int64_t today = localDay(book.notBeforeLast(clock));
    const Clock aDayLater{clock.unixMs + 86'400'000, clock.utcOffsetMinutes};
    std::vector<learning::FactPlan> plans;
    plans.reserve(book.facts().size());
    for (const auto& [fact, m] : book.facts()) {
        const std::int64_t wait = std::max<std::int64_t>(0, m.dueDay(book.fsrs()) - today);
        const double recall = std::clamp(book.recallAt(m, clock), 0.0, 1.0);
        const double tomorrow = std::clamp(book.recallAt(m, aDayLater), 0.0, 1.0);
        plans.push_back({fact, static_cast<int>(std::min<std::int64_t>(wait, Fsrs::kMaxIntervalDays)),
                         static_cast<int>(std::lround(recall * 100)), static_cast<int>(std::lround(tomorrow * 100))});
    }
    return plans;
}

}  // namespace practice
