/*
 * Decides which fact to ask next and learns from the answer. next() tries its sources in a fixed
 * order: missed facts whose wait is over, a new fact if the learning load allows, facts due at the
 * start, then the met facts with the weakest recall. give() records the choice in the state that
 * later choices depend on, and answered() updates the memory and queues a missed fact to return.
 * The two public calls alternate; an answer with no open question is ignored.
 */
#include "practice/session.hpp"

#include <algorithm>

#include "practice/grading.hpp"

namespace practice {

// now_ is worked out from the book already moved in, so book_ has to be initialised before it.
Session::Session(std::vector<progress::Fact> pool, MemoryBook book, const Clock& start, SessionRules rules)
    : pool_(std::move(pool)), book_(std::move(book)), now_(book_.notBeforeLast(start)), rules_(rules) {
    std::set<progress::Fact> seen;
    std::vector<std::pair<double, progress::Fact>> due;
    for (const progress::Fact& f : pool_) {
        // A fact listed twice in the pool is sorted in once. One that is met but not yet due joins
        // neither list and can come up only through review().
        if (!seen.insert(f).second) continue;
        const FactMemory* m = book_.find(f);
        if (!m) {
            unmet_.push_back(f);
        } else if (book_.dueAt(*m, now_)) {
            due.emplace_back(book_.recallAt(*m, now_), f);
        }
    }
    // Weakest recall first; the stable sort keeps pool order among equals.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [r, f] : due) dueAtStart_.push_back(f);
    due_ = dueAtStart_;
}

bool Session::comingBack(const progress::Fact& f) const {
    return std::any_of(again_.begin(), again_.end(), [&](const Again& a) { return a.fact == f; });
}

// lastAsked_ runs newest first, so the search covers just its front, or all of it when fewer
// questions have been asked.
bool Session::recent(const progress::Fact& f, std::size_t howMany) const {
    const std::size_t n = std::min(howMany, lastAsked_.size());
    return std::find(lastAsked_.begin(), lastAsked_.begin() + static_cast<std::ptrdiff_t>(n), f) !=
           lastAsked_.begin() + static_cast<std::ptrdiff_t>(n);
}

// Takes the first allowed fact whose operation differs from the last question's, else the first
// allowed one. After an addition, a list of addition, addition, multiplication gives the
// multiplication.
std::optional<progress::Fact> Session::pick(const std::vector<progress::Fact>& byPreference, bool skipRecent) const {
    const int lastOp = lastAsked_.empty() ? 0 : lastAsked_.front().op;
    const std::size_t left = skipRecent ? static_cast<std::size_t>(std::max(1, rules_.recentLeftOut)) : 1;
    const progress::Fact* sameOp = nullptr;
    for (const progress::Fact& f : byPreference) {
        // A missed fact waiting for its turn is left to missedComingBack(), or it would return too
        // early.
        if (recent(f, left) || comingBack(f)) continue;
        if (f.op != lastOp) return f;
        if (!sameOp) sameOp = &f;
    }
    if (sameOp) return *sameOp;
    return std::nullopt;
}

std::optional<progress::Fact> Session::missedComingBack() {
    for (auto it = again_.begin(); it != again_.end(); ++it) {
        if (it->after > 0 || recent(it->fact, 1)) continue;
        const progress::Fact f = it->fact;
        again_.erase(it);
        return f;
    }
    return std::nullopt;
}

// A met fact counts as learned only when it is both stable enough and answered quickly enough
// times in a row; failing either keeps it here.
int Session::stillLearning() const {
    int n = 0;
    for (const progress::Fact& f : pool_) {
        const FactMemory* m = book_.find(f);
        if (m && (m->memory.stability < rules_.learnedAfterDays || m->quickInARow < rules_.quickToLearn)) ++n;
    }
    return n;
}

std::optional<progress::Fact> Session::newFact() {
    if (newMet_ >= rules_.maxNewFacts || unmet_.empty()) return std::nullopt;
    const progress::Fact f = unmet_.front();
    unmet_.pop_front();
    ++newMet_;
    return f;
}

std::optional<progress::Fact> Session::review() {
    std::vector<std::pair<double, progress::Fact>> met;
    for (const progress::Fact& f : pool_) {
        if (const FactMemory* m = book_.find(f)) met.emplace_back(book_.recallAt(*m, now_), f);
    }
    std::stable_sort(met.begin(), met.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<progress::Fact> order;
    order.reserve(met.size());
    for (const auto& [r, f] : met) order.push_back(f);
    // Leaves out several recent facts first, then only the last one, so a small pool still yields
    // a question.
    if (auto f = pick(order, true)) return f;
    return pick(order, false);
}

void Session::give(const progress::Fact& f) {
    current_ = f;
    lastAsked_.push_front(f);
    if (lastAsked_.size() > 8) lastAsked_.pop_back();
    // Counts questions asked since the miss. An entry queued with 3 reaches 0 after three more
    // questions and is free for the fourth.
    for (Again& a : again_) --a.after;
    ++asked_;
    // However the fact was chosen, it has now had its turn, so it is not asked again as due.
    due_.erase(std::remove(due_.begin(), due_.end(), f), due_.end());
}

std::optional<progress::Fact> Session::next() {
    std::optional<progress::Fact> f = missedComingBack();
    if (!f && sinceNew_ >= rules_.knownBetweenNew && stillLearning() < rules_.maxLearning) f = newFact();
    if (!f) f = pick(due_, false);
    if (!f) f = review();
    if (!f) f = newFact();                                  // nothing met that could come now: a new fact even so
    if (!f && !lastAsked_.empty()) f = lastAsked_.front();  // a pool of a single fact
    if (!f) return std::nullopt;
    // Looked up before the answer is applied, while a new fact still has no memory. A returning
    // missed fact has one and counts towards the gap between new facts.
    if (book_.find(*f)) {
        ++sinceNew_;
    } else {
        sinceNew_ = 0;
    }
    give(*f);
    return f;
}

void Session::answered(bool right, int timeMs, const Clock& at, eng::Random& rng) {
    if (!current_) return;
    const progress::Fact f = *current_;
    current_.reset();
    // The book must take the answer first, since the next line reads its latest time.
    book_.apply(f, gradeOf(right, timeMs, book_.tapMs()), at);
    now_ = book_.notBeforeLast(at);
    if (right) return;
    // Back after 3 to 5 other questions, on a turn no other missed fact holds.
    const int lo = rules_.againAfterMin, hi = rules_.againAfterMax;
    // The clamp keeps the wait between lo and hi whether or not range() includes its upper end.
    int after = lo + std::clamp(rng.range(0, hi - lo + 1), 0, hi - lo);
    // Steps through the waits in a circle: with 3 to 5, a taken 5 moves on to 3. If all are taken
    // the turn is shared, and the fact queued earlier comes first.
    for (int tries = 0; tries <= hi - lo; ++tries) {
        const bool taken = std::any_of(again_.begin(), again_.end(), [&](const Again& a) { return a.after == after; });
        if (!taken) break;
        after = after == hi ? lo : after + 1;
    }
    again_.push_back({f, after});
}

}  // namespace practice
