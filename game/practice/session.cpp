#include "practice/session.hpp"

#include <algorithm>

#include "practice/fact_sets.hpp"
#include "practice/fluency.hpp"
#include "practice/grading.hpp"

namespace practice {

Session::Session(const state::PracticeProgram& program, const std::vector<state::AnswerRecord>& history,
                 const Clock& start, SessionRules rules)
    : program_(program),
      rules_(rules),
      book_(MemoryBook::fromHistory(history, start)),
      now_(book_.notBeforeLast(start)),
      fluentAtStart_(fluentFacts(history, program.thresholdMs)) {
    reviewsSinceWorking_ = rules_.reviewsBetween;  // the working set first
    for (const state::AnswerRecord& a : history) {
        if (rowProblem(a, start.unixMs)) continue;
        standing_[learning::factOf(a)].add(a.right && a.timeMs < program_.thresholdMs,
                                           localDay({a.atMs, a.utcOffsetMinutes}),
                                           a.mode == state::AnswerMode::Practice);
        if (a.mode == state::AnswerMode::Placement) placementAnswers_.push_back(a);
    }
    advance();
    phase_ = placement_ ? Phase::Placement : Phase::Practice;
}

void Session::Standing::add(bool quick, std::int64_t day, bool inPractice) {
    ++answers;
    neverMissed = neverMissed && quick;
    practised = practised || inPractice;
    if (!quick) {
        ++misses;
        quickInARow = quickDays = 0;
        return;
    }
    if (quickInARow == 0 || day != lastQuickDay) ++quickDays;
    ++quickInARow;
    lastQuickDay = day;
}

bool Session::settled(const learning::Fact& f) const {
    if (fluentAtStart_.count(f)) return true;
    const auto it = standing_.find(f);
    if (it == standing_.end() || it->second.answers == 0) return false;
    const Standing& s = it->second;
    return s.neverMissed || (s.quickInARow >= rules_.settleAfterQuick && s.quickDays >= rules_.settleDays);
}

bool Session::toLearn(const learning::Fact& f) const { return !settled(f); }

int Session::timesAsked(const learning::Fact& f) const {
    const auto it = times_.find(f);
    return it == times_.end() ? 0 : it->second;
}

bool Session::capped(const learning::Fact& f) const { return timesAsked(f) >= rules_.maxPerFact; }

bool Session::recent(const learning::Fact& f, int howMany) const {
    const auto it = lastAt_.find(f);
    return it != lastAt_.end() && asked_ - it->second < howMany;
}

bool Session::comingBack(const learning::Fact& f) const {
    return std::any_of(again_.begin(), again_.end(), [&](const Again& a) { return a.fact == f; });
}

void Session::advance() {
    waiting_.clear();
    openOps_.clear();
    std::vector<learning::Fact> begun, rest;
    for (int op : program_.operations) {
        std::set<learning::Fact> settledHere;
        const std::vector<learning::Fact> facts = factsOf(op, program_.facts);
        for (const learning::Fact& f : facts)
            if (settled(f)) settledHere.insert(f);
        Placement quiz(op, program_, placementAnswers_, settledHere, rules_.placement);
        if (!quiz.over()) {
            // The next operation's placement waits until nothing before it is left to learn.
            const bool setDone =
                std::all_of(working_.begin(), working_.end(), [&](const learning::Fact& f) { return capped(f); });
            if (setDone && begun.empty() && rest.empty()) {
                openOps_.push_back(op);
                operation_ = op;
                placement_ = std::move(quiz);
            }
            break;
        }
        openOps_.push_back(op);
        operation_ = op;
        bool left = false;
        for (const learning::Fact& f : facts) {
            if (!toLearn(f) || capped(f)) continue;
            left = true;
            if (std::find(working_.begin(), working_.end(), f) != working_.end()) continue;
            if (standing_[f].practised) {
                begun.push_back(f);
                inProgress_.insert(f);
            } else {
                rest.push_back(f);
            }
        }
        if (left) break;
    }
    waiting_.assign(begun.begin(), begun.end());
    waiting_.insert(waiting_.end(), rest.begin(), rest.end());
}

void Session::refill() {
    // A fact asked as often as a session allows stays in the set for the
    // next session; only a settled one makes room.
    working_.erase(
        std::remove_if(working_.begin(), working_.end(), [&](const learning::Fact& f) { return !toLearn(f); }),
        working_.end());
    while (static_cast<int>(working_.size()) < rules_.workingSet && !waiting_.empty()) {
        const learning::Fact f = waiting_.front();
        waiting_.pop_front();
        if (toLearn(f) && !capped(f) && std::find(working_.begin(), working_.end(), f) == working_.end())
            working_.push_back(f);
    }
}

std::optional<learning::Fact> Session::missedComingBack(bool early) {
    auto best = again_.end();
    for (auto it = again_.begin(); it != again_.end(); ++it) {
        if ((!early && it->after > 0) || recent(it->fact, 1) || capped(it->fact)) continue;
        if (best == again_.end() || it->after < best->after) best = it;
    }
    if (best == again_.end()) return std::nullopt;
    const learning::Fact f = best->fact;
    again_.erase(best);
    return f;
}

std::optional<learning::Fact> Session::fromWorkingSet(bool keepGap, bool beyondLimit) {
    refill();
    auto uncapped = [&] {
        return std::count_if(working_.begin(), working_.end(), [&](const learning::Fact& f) { return !capped(f); });
    };
    // A fact asked as often as a session allows makes room for the next one
    // for the rest of this session.
    // A fact never practised joins only while fewer than `inProgress` facts
    // are begun and not yet settled.
    auto begun = [&] {
        return std::count_if(inProgress_.begin(), inProgress_.end(),
                             [&](const learning::Fact& f) { return toLearn(f); });
    };
    while (uncapped() < rules_.workingSet && !waiting_.empty()) {
        const learning::Fact f = waiting_.front();
        if (!beyondLimit && !inProgress_.count(f) && begun() >= rules_.inProgress) break;
        waiting_.pop_front();
        if (!toLearn(f) || capped(f) || std::find(working_.begin(), working_.end(), f) != working_.end()) continue;
        working_.push_back(f);
        inProgress_.insert(f);
    }
    if (uncapped() == 0 && waiting_.empty()) {
        // Nothing left to learn in the operations open: the next one opens.
        advance();
        refill();
        if (placement_) return std::nullopt;
    }
    const learning::Fact* best = nullptr;
    int bestAt = 0;
    for (const learning::Fact& f : working_) {
        if (capped(f) || comingBack(f) || (keepGap ? recent(f, rules_.gap + 1) : recent(f, 1))) continue;
        const auto it = lastAt_.find(f);
        const int at = it == lastAt_.end() ? -1 : it->second;
        if (!best || at < bestAt) {
            best = &f;
            bestAt = at;
        }
    }
    if (best) return *best;
    // Every fact of the set is waiting its turn: one more joins.
    while (beyondLimit && !waiting_.empty()) {
        const learning::Fact f = waiting_.front();
        waiting_.pop_front();
        if (!toLearn(f) || capped(f) || std::find(working_.begin(), working_.end(), f) != working_.end()) continue;
        working_.push_back(f);
        inProgress_.insert(f);
        return f;
    }
    return std::nullopt;
}

std::optional<learning::Fact> Session::review(bool dueOnly, bool keepGap, bool learntOnly) const {
    std::vector<std::pair<double, learning::Fact>> order;
    for (const auto& [f, m] : book_.facts()) {
        if (std::find(openOps_.begin(), openOps_.end(), f.op) == openOps_.end()) continue;
        if (!inSet(f, program_.facts) || !settled(f) || capped(f) || comingBack(f)) continue;
        if (std::find(working_.begin(), working_.end(), f) != working_.end()) continue;
        if (dueOnly && !book_.dueAt(m, now_)) continue;
        if (learntOnly && standing_.count(f) && standing_.at(f).misses < rules_.learntAfterMisses) continue;
        if (recent(f, keepGap ? rules_.gap + 1 : 1)) continue;
        order.emplace_back(book_.recallAt(m, now_), f);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int lastOp = lastAsked_.empty() ? 0 : lastAsked_.front().op;
    for (const auto& [r, f] : order)
        if (f.op != lastOp) return f;
    if (!order.empty()) return order.front().second;
    return std::nullopt;
}

std::optional<learning::Fact> Session::next() {
    for (int round = 0; round < 4; ++round) {
        if (placement_) {
            if (std::optional<learning::Fact> f = placement_->next()) {
                give(*f, Phase::Placement);
                return f;
            }
            // The quiz's answers sort the operation's facts into known and to learn.
            placement_.reset();
            advance();
            continue;
        }
        // Learning comes before reviewing what is not due yet: a fact the
        // child always knew is not asked again only to fill the time.
        std::optional<learning::Fact> f = missedComingBack(false);
        if (!f && reviewsSinceWorking_ < rules_.reviewsBetween) f = review(true, true);
        if (!f) f = fromWorkingSet(true);
        if (!f && placement_) continue;  // the next operation opened
        if (!f) f = review(true, true);
        // Then facts learnt here, not yet due; then one more fact to learn.
        if (!f) f = review(false, true, true);
        if (!f) f = fromWorkingSet(true, true);
        if (!f && placement_) continue;
        if (!f) f = missedComingBack(true);
        if (!f) f = fromWorkingSet(false);
        if (!f && placement_) continue;
        if (!f) f = review(false, true);
        if (!f) f = review(false, false);
        if (!f) return std::nullopt;
        give(*f, Phase::Practice);
        return f;
    }
    return std::nullopt;
}

void Session::give(const learning::Fact& f, Phase p) {
    current_ = f;
    phase_ = p;
    lastAsked_.push_front(f);
    if (lastAsked_.size() > 8) lastAsked_.pop_back();
    for (Again& a : again_) --a.after;
    ++asked_;
    ++times_[f];
    lastAt_[f] = asked_;
    if (p != Phase::Practice) return;
    if (std::find(working_.begin(), working_.end(), f) != working_.end())
        reviewsSinceWorking_ = 0;
    else
        ++reviewsSinceWorking_;
}

void Session::learnAgain(const learning::Fact& f) {
    if (std::find(working_.begin(), working_.end(), f) != working_.end()) return;
    if (std::find(waiting_.begin(), waiting_.end(), f) != waiting_.end()) return;
    waiting_.push_front(f);
}

void Session::answered(const state::AnswerRecord& a, eng::Random& rng) {
    if (!current_) return;
    const learning::Fact f = *current_;
    current_.reset();
    const bool placing = phase_ == Phase::Placement;
    const bool first = placing || !book_.find(f);
    const Clock at{a.atMs, a.utcOffsetMinutes};
    book_.apply(f, first ? gradeOfFirst(a.right, a.timeMs, book_.tapMs()) : gradeOf(a.right, a.timeMs, book_.tapMs()),
                at);
    now_ = book_.notBeforeLast(at);

    const bool wasSettled = settled(f);
    const bool quick = a.right && a.timeMs < program_.thresholdMs;
    standing_[f].add(quick, localDay(at), !placing);
    if (!quick) fluentAtStart_.erase(f);

    if (placing) {
        state::AnswerRecord kept = a;
        kept.mode = state::AnswerMode::Placement;
        placementAnswers_.push_back(kept);
        if (placement_) placement_->answered(f, a.right, a.timeMs);
        return;
    }
    if (wasSettled && !settled(f)) learnAgain(f);
    refill();
    if (a.right || capped(f)) return;
    // Back after a few other questions, on a turn no other missed fact holds.
    const int lo = rules_.againAfterMin, hi = std::max(rules_.againAfterMin, rules_.againAfterMax);
    int after = lo + std::clamp(rng.range(0, hi - lo + 1), 0, hi - lo);
    for (int tries = 0; tries <= hi - lo; ++tries) {
        const bool taken = std::any_of(again_.begin(), again_.end(), [&](const Again& x) { return x.after == after; });
        if (!taken) break;
        after = after == hi ? lo : after + 1;
    }
    again_.push_back({f, after});
}

}  // namespace practice
