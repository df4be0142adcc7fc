// The order of a practice session, from a memory book built answer by answer:
// due facts first and lowest recall first, operations mixed, new facts few
// and among met ones, a missed fact back after 3 to 5 others, never the same
// fact twice in a row, nothing outside the pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "practice/session.hpp"

namespace {

using practice::Clock;
using practice::Grade;
using practice::MemoryBook;
using practice::Session;
using progress::Fact;

constexpr std::int64_t kDay = 86'400'000;
constexpr std::int64_t kStart = 20'000 * kDay + 10 * 3'600'000;

struct Asked {
    Fact fact;
    bool right;
};

// Plays `count` questions; `rightFor` says how the child answers the i-th.
std::vector<Asked> play(Session& s, int count, const std::function<bool(int, const Fact&)>& rightFor,
                        std::uint64_t seed = 1) {
    eng::Random rng(seed);
    std::vector<Asked> out;
    for (int i = 0; i < count; ++i) {
        const std::optional<Fact> f = s.next();
        if (!f) break;
        const bool right = rightFor(i, *f);
        s.answered(right, right ? 1500 : 2500, {kStart + (i + 1) * 6000, 0}, rng);
        out.push_back({*f, right});
    }
    return out;
}

// Twelve + facts and six - facts met on days 0 to 9 with mixed grades, six
// more of each never met.
struct Fixture {
    std::vector<Fact> pool;
    MemoryBook book;
    std::set<Fact> met;
    Fixture() {
        for (int i = 0; i < 18; ++i) pool.push_back(i < 12 ? Fact{1, i, 12} : Fact{2, 20 + i, 3});
        for (int i = 0; i < 12; ++i) pool.push_back(i < 6 ? Fact{1, i, 13} : Fact{2, 40 + i, 5});
        const Grade grades[] = {Grade::Good, Grade::Hard, Grade::Again, Grade::Easy};
        for (int i = 0; i < 18; ++i) {
            const Fact& f = pool[static_cast<std::size_t>(i)];
            const std::int64_t first = 20'000 * kDay - (10 + i % 7) * kDay;
            book.apply(f, Grade::Good, {first, 0});
            book.apply(f, grades[i % 4], {first + (1 + i % 3) * kDay, 0});
            met.insert(f);
        }
    }
};

// No wait for facts still being learnt.
practice::SessionRules openToNewFacts() {
    practice::SessionRules r;
    r.maxLearning = 1000;
    return r;
}

TEST(PracticeSession, DueFirstLowestRecallFirstOperationsMixedNewFactsFewAndAmongMetOnes) {
    Fixture fx;
    Session s(fx.pool, fx.book, {kStart, 0}, openToNewFacts());
    const std::vector<Fact>& due = s.dueAtStart();
    ASSERT_GE(due.size(), 6u);
    for (std::size_t i = 1; i < due.size(); ++i) {
        EXPECT_LE(fx.book.recallAt(*fx.book.find(due[i - 1]), {kStart, 0}),
                  fx.book.recallAt(*fx.book.find(due[i]), {kStart, 0}));
    }
    const std::vector<Asked> asked = play(s, 40, [](int, const Fact&) { return true; });
    ASSERT_EQ(asked.size(), 40u);

    const std::set<Fact> pool(fx.pool.begin(), fx.pool.end());
    std::set<Fact> dueLeft(due.begin(), due.end());
    int newFacts = 0, metSinceNew = 0;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const Fact& f = asked[i].fact;
        SCOPED_TRACE("question " + std::to_string(i + 1) + ": " + progress::factText(f));
        EXPECT_TRUE(pool.count(f));
        if (i > 0) {
            EXPECT_FALSE(f == asked[i - 1].fact);
        }
        if (!fx.met.count(f) && std::none_of(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(i),
                                             [&](const Asked& a) { return a.fact == f; })) {
            ++newFacts;
            EXPECT_GE(metSinceNew, 2);
            metSinceNew = 0;
        } else {
            ++metSinceNew;
        }
        // While due facts are left, a met fact is a due one, and of another
        // operation than the question before whenever one of those is due.
        if (fx.met.count(f) && !dueLeft.empty()) {
            EXPECT_TRUE(dueLeft.count(f));
            const bool otherOpDue = i > 0 && std::any_of(dueLeft.begin(), dueLeft.end(),
                                                         [&](const Fact& d) { return d.op != asked[i - 1].fact.op; });
            if (otherOpDue) {
                EXPECT_NE(f.op, asked[i - 1].fact.op);
            }
            // Lowest recall first among the due facts of its operation.
            for (const Fact& d : dueLeft) {
                if (d.op == f.op) {
                    EXPECT_LE(fx.book.recallAt(*fx.book.find(f), {kStart, 0}),
                              fx.book.recallAt(*fx.book.find(d), {kStart, 0}));
                }
            }
        }
        dueLeft.erase(f);
    }
    EXPECT_EQ(newFacts, 4);
    EXPECT_TRUE(dueLeft.empty());
}

TEST(PracticeSession, AMissedFactComesBackAfterThreeToFiveOthersAndNeverTwiceInARow) {
    const struct {
        const char* what;
        bool coldStart;
        int missEvery;  // the child misses every n-th question
    } cases[] = {
        {"met facts, a miss now and then", false, 3},
        {"met facts, two misses of three", false, 1},
        {"nothing met yet", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            Fixture fx;
            Session s(fx.pool, c.coldStart ? MemoryBook{} : fx.book, {kStart, 0}, openToNewFacts());
            const std::vector<Asked> asked = play(
                s, 40, [&](int i, const Fact&) { return c.missEvery > 1 ? i % c.missEvery != 0 : i % 3 == 2; }, seed);
            ASSERT_EQ(asked.size(), 40u);
            int newFacts = 0;
            std::set<Fact> seen;
            for (std::size_t i = 0; i < asked.size(); ++i) {
                if (i > 0) {
                    EXPECT_FALSE(asked[i].fact == asked[i - 1].fact) << i;
                }
                if (seen.insert(asked[i].fact).second && (c.coldStart || !fx.met.count(asked[i].fact))) ++newFacts;
                if (asked[i].right) continue;
                std::size_t back = i + 1;
                while (back < asked.size() && !(asked[back].fact == asked[i].fact)) ++back;
                if (back >= asked.size()) continue;  // the session ended first
                const std::size_t between = back - i - 1;
                EXPECT_GE(between, 3u) << "missed at " << i;
                EXPECT_LE(between, 5u) << "missed at " << i;
            }
            EXPECT_LE(newFacts, 4);
        }
    }
}

TEST(PracticeSession, NewFactsWaitWhileManyMetFactsAreStillBeingLearnt) {
    // Ten met facts; `settled` of them answered right and quick six times
    // running over long gaps, so their stability is past 15 days, the rest
    // missed yesterday. A new fact joins those being learnt, so they never
    // grow past 8. A settled fact whose last answer was right but slow is
    // still being learnt (the session's own quick answers cannot make up six
    // running again for enough of them).
    const struct {
        int settled;
        int newFacts;
        bool slowLast;  // a Hard answer after the six quick ones
    } cases[] = {{10, 4, false}, {6, 4, false}, {5, 3, false}, {3, 1, false},
                 {2, 0, false},  {0, 0, false}, {10, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.settled) + " settled" + (c.slowLast ? ", then slow" : ""));
        std::vector<Fact> pool;
        MemoryBook book;
        for (int i = 0; i < 10; ++i) {
            pool.push_back({1, i, 20});
            const std::int64_t first = kStart - 400 * kDay;
            book.apply(pool.back(), Grade::Good, {first, 0});
            for (int k = 1; i < c.settled && k < 6; ++k)  // Good, then five Easy
                book.apply(pool.back(), Grade::Easy, {first + k * 60 * kDay, 0});
            if (i < c.settled && c.slowLast) book.apply(pool.back(), Grade::Hard, {kStart - kDay, 0});
            if (i >= c.settled) book.apply(pool.back(), Grade::Again, {kStart - kDay, 0});
        }
        for (int i = 0; i < 10; ++i) pool.push_back({1, i, 30});
        Session s(pool, book, {kStart, 0});
        const std::vector<Asked> asked = play(s, 40, [](int, const Fact&) { return true; });
        int newFacts = 0;
        std::set<Fact> seen;
        for (const Asked& a : asked) newFacts += !book.find(a.fact) && seen.insert(a.fact).second ? 1 : 0;
        EXPECT_EQ(newFacts, c.newFacts);
        EXPECT_EQ(s.newFactsMet(), c.newFacts);
    }
}

TEST(PracticeSession, AnEmptyPoolAsksNothingAndASingleFactIsAskedOverAndOver) {
    Session none({}, MemoryBook{}, {kStart, 0});
    EXPECT_FALSE(none.next().has_value());
    Session one({{1, 2, 2}}, MemoryBook{}, {kStart, 0});
    const std::vector<Asked> asked = play(one, 3, [](int, const Fact&) { return true; });
    ASSERT_EQ(asked.size(), 3u);
    for (const Asked& a : asked) EXPECT_EQ(a.fact, (Fact{1, 2, 2}));
}

}  // namespace
