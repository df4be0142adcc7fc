// The order of practice, played by simulated children through the real
// practice run day after day: a placement quiz first, then a few facts at a
// time among reviews, no fact more than 5 times a session, answers going to
// what the child does not know yet, and the operations in the program's order.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "practice/fact_sets.hpp"
#include "practice/practice_run.hpp"
#include "support/answers.hpp"

namespace {

using learning::Fact;
using practice::Phase;
using practice::PracticeRun;
using practice::PracticeSetup;
using state::FactSet;
using testing_support::answer;

constexpr auto kPractice = state::AnswerMode::Practice;

constexpr std::int64_t kDay = 86'400'000;
constexpr std::int64_t kFirstDay = 20'000 * kDay + 16 * 3'600'000;  // 16:00 UTC

// A child who knows some facts (quick and right at once) and learns the
// others: wrong and slow until a fact was shown `learnAfter` times, then
// right, quick from the next day on.
struct Child {
    Child() = default;
    explicit Child(std::set<Fact> known) : knows(std::move(known)) {}
    std::set<Fact> knows;
    int learnAfter = 4;
    std::map<Fact, int> seen;
    std::map<Fact, std::int64_t> learntOn;
    std::pair<bool, int> answer(const Fact& f, std::int64_t day) {
        if (knows.count(f)) return {true, 1400};
        const int n = seen[f]++;
        if (n < learnAfter) return {false, 5200};
        if (!learntOn.count(f)) learntOn[f] = day;
        return {true, learntOn[f] < day ? 1800 : 3600};
    }
};

struct Played {
    Fact fact;
    Phase phase;
    int op;
    state::AnswerMode mode;
    int day;
};

// One session of `minutes` on day `day`: each answer takes the child's time
// and the board's 2 seconds; the answers go into `history`.
std::vector<Played> session(Child& child, std::vector<state::AnswerRecord>& history, const PracticeSetup& setup,
                            int day, std::uint64_t seed = 7, PracticeRun** keep = nullptr) {
    static std::unique_ptr<PracticeRun> kept;
    const std::int64_t start = kFirstDay + day * kDay;
    kept = std::make_unique<PracticeRun>(setup, history, practice::Clock{start, 0});
    PracticeRun& run = *kept;
    if (keep) *keep = &run;
    eng::Random rng(seed + static_cast<std::uint64_t>(day));
    std::vector<Played> out;
    double t = 0;
    while (!run.over(t)) {
        const std::optional<quiz::Question> q = run.nextQuestion(rng);
        if (!q) break;
        const Fact f = learning::factOf(answer(q->op, q->x, q->y, false, 0));
        const auto [right, ms] = child.answer(f, day);
        t += ms / 1000.0 + 2;
        const state::AnswerRecord a =
            answer(q->op, q->x, q->y, right, ms, start + static_cast<std::int64_t>(t * 1000), 0, run.answerMode());
        out.push_back({f, run.phase(), run.operation(), a.mode, day});
        history.push_back(a);
        run.answered(a, rng);
    }
    return out;
}

std::set<Fact> within10(int op) {
    const std::vector<Fact> v = practice::factsOf(op, FactSet::Within10);
    return {v.begin(), v.end()};
}

TEST(PracticeSession, NoFactMoreThanFiveTimesASessionWhoeverPlays) {
    struct Case {
        const char* who;
        std::set<Fact> knows;
        int minutes;
        state::PracticeProgram program;
    };
    std::set<Fact> plusMinus = within10(1);
    for (const Fact& f : within10(2)) plusMinus.insert(f);
    const Case cases[] = {
        {"a fresh child, 10 minutes", {}, 10, {{1, 2, 3, 4}, FactSet::To9, 3000}},
        {"knows + and - within 10", plusMinus, 10, {{1, 2}, FactSet::To9, 3000}},
        {"a small set", {}, 10, {{3}, FactSet::Within10, 6000}},
    };
    for (const Case& c : cases) {
        Child child(c.knows);
        std::vector<state::AnswerRecord> history;
        for (int day = 0; day < 6; ++day) {
            std::map<Fact, int> times;
            for (const Played& p : session(child, history, {c.program, {}, c.minutes}, day)) {
                EXPECT_TRUE(std::find(c.program.operations.begin(), c.program.operations.end(), p.fact.op) !=
                            c.program.operations.end())
                    << c.who << ": " << learning::factText(p.fact) << " is not in the program";
                EXPECT_TRUE(practice::inSet(p.fact, c.program.facts)) << c.who << ": " << learning::factText(p.fact);
                EXPECT_LE(++times[p.fact], 5) << c.who << ", day " << day << ": " << learning::factText(p.fact);
            }
        }
    }
}

TEST(PracticeSession, AFreshChildsFirstSessionPlacesThenPractisesManyFacts) {
    Child child;
    std::vector<state::AnswerRecord> history;
    const state::PracticeProgram program{{1, 2, 3, 4}, FactSet::To9, 3000};
    const std::vector<Played> first = session(child, history, {program, {}, 5}, 0);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().phase, Phase::Placement);
    EXPECT_EQ(first.front().op, 1);

    std::size_t placed = 0;
    while (placed < first.size() && first[placed].phase == Phase::Placement) ++placed;
    EXPECT_GE(placed, 12u) << "placement meets at least 12 facts, even missing every one";
    EXPECT_LE(placed, 19u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].mode, i < placed ? state::AnswerMode::Placement : state::AnswerMode::Practice) << i;
        EXPECT_EQ(first[i].phase, i < placed ? Phase::Placement : Phase::Practice) << i;
    }
    ASSERT_GT(first.size(), placed) << "practice follows placement in the same session";
    std::set<Fact> facts;
    for (const Played& p : first) facts.insert(p.fact);
    EXPECT_GE(facts.size(), 12u);

    // The next day: no placement again, and the missed facts are learnt a few at a time.
    const std::vector<Played> second = session(child, history, {program, {}, 5}, 1);
    for (const Played& p : second) EXPECT_EQ(p.phase, Phase::Practice);
}

TEST(PracticeSession, PlacementCutShortGoesOnWhereItStopped) {
    Child child;
    std::vector<state::AnswerRecord> history;
    const state::PracticeProgram program{{2}, FactSet::To9, 3000};
    const std::vector<Fact> plan = practice::placementPlan(2, FactSet::To9, 2);
    ASSERT_EQ(plan.size(), 19u);
    // Five placement answers, then the child leaves.
    PracticeRun run({program, {}, 5}, history, {kFirstDay, 0});
    eng::Random rng(3);
    std::vector<Fact> asked;
    for (int i = 0; i < 5; ++i) {
        const auto q = run.nextQuestion(rng);
        ASSERT_TRUE(q);
        ASSERT_EQ(run.phase(), Phase::Placement);
        const state::AnswerRecord a = answer(q->op, q->x, q->y, true, 1500, kFirstDay + i * 5000, 0, run.answerMode());
        asked.push_back(learning::factOf(a));
        history.push_back(a);
        run.answered(a, rng);
    }
    EXPECT_EQ(asked, std::vector<Fact>(plan.begin(), plan.begin() + 5)) << "easy to hard";
    const std::vector<Played> later = session(child, history, {program, {}, 5}, 1);
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.front().phase, Phase::Placement);
    for (const Played& p : later) {
        if (p.phase != Phase::Placement) break;
        EXPECT_TRUE(std::find(asked.begin(), asked.end(), p.fact) == asked.end())
            << learning::factText(p.fact) << " was placed already";
    }
}

TEST(PracticeSession, AChildWhoKnowsFactsSpendsItsAnswersOnNewOnes) {
    std::set<Fact> knows = within10(1);
    for (const Fact& f : within10(2)) knows.insert(f);
    Child child(knows);
    std::vector<state::AnswerRecord> history;
    const state::PracticeProgram program{{1, 2}, FactSet::To9, 3000};
    int afterDay3 = 0, toKnown = 0;
    std::set<Fact> placedKnown;
    for (int day = 0; day < 30; ++day) {
        for (const Played& p : session(child, history, {program, {}, 5}, day)) {
            if (p.phase == Phase::Placement && knows.count(p.fact)) placedKnown.insert(p.fact);
            if (day < 3) continue;
            ++afterDay3;
            toKnown += knows.count(p.fact) ? 1 : 0;
        }
    }
    ASSERT_GT(afterDay3, 400);
    EXPECT_LE(toKnown * 10, afterDay3) << toKnown << " of " << afterDay3 << " answers after day 3 to facts it knew";
    EXPECT_GE(placedKnown.size(), 20u);
    // Each fact it knew comes back only in spaced review: a few times in a month.
    std::map<Fact, int> known;
    for (const state::AnswerRecord& a : history)
        if (knows.count(learning::factOf(a))) ++known[learning::factOf(a)];
    for (const auto& [f, n] : known) EXPECT_LE(n, 3) << learning::factText(f);
}

TEST(PracticeSession, OperationsComeInTheProgramsOrderAndADoneOneIsReportedOnce) {
    // Knows every product within 10 and nothing else: multiplication is
    // placed, then addition opens; once every product is fluent (right in
    // time on two days) multiplication is done.
    Child child(within10(3));
    std::vector<state::AnswerRecord> history;
    const state::PracticeProgram program{{3, 1}, FactSet::Within10, 3000};
    const std::vector<Played> first = session(child, history, {program, {}, 5}, 0);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().op, 3) << "the program's first operation first";
    auto firstOf = [&](int op) {
        return std::find_if(first.begin(), first.end(), [&](const Played& p) { return p.op == op; });
    };
    ASSERT_NE(firstOf(1), first.end()) << "nothing left to learn in x: + opens the same day";
    EXPECT_EQ(firstOf(1)->phase, Phase::Placement);
    EXPECT_TRUE(std::all_of(first.begin(), firstOf(1), [](const Played& p) { return p.op == 3; }));

    // Each operation done is reported once, by the session it is done in.
    std::vector<int> certified;
    std::map<int, int> reportedOn;
    PracticeRun* run = nullptr;
    for (int day = 1; day < 30 && reportedOn.size() < 2; ++day) {
        session(child, history, {program, certified, 5}, day, 7, &run);
        for (int op : run->operationsDoneNow()) {
            EXPECT_FALSE(reportedOn.count(op)) << "operation " << op << " reported again on day " << day;
            reportedOn[op] = day;
            EXPECT_EQ(run->fluencyNow()[op == 3 ? 0 : 1].score(), 100);
        }
        EXPECT_EQ(state::parseOperations(run->certifiedText()).value_or(std::vector<int>{}).size(),
                  certified.size() + run->operationsDoneNow().size());
        certified = state::parseOperations(run->certifiedText()).value_or(std::vector<int>{});
    }
    EXPECT_TRUE(reportedOn.count(3)) << "multiplication done within a month";
    EXPECT_TRUE(reportedOn.count(1)) << "addition done within a month";
    EXPECT_GE(reportedOn[3], 2) << "fluent needs a second day";
}

TEST(PracticeSession, AMissedFactComesBackAfterAFewOthers) {
    Child child;
    child.learnAfter = 100;  // never learns: every practice answer is a miss
    std::vector<state::AnswerRecord> history;
    const state::PracticeProgram program{{1}, FactSet::To9, 3000};
    session(child, history, {program, {}, 5}, 0);
    const std::vector<Played> second = session(child, history, {program, {}, 5}, 1);
    ASSERT_GT(second.size(), 20u);
    for (std::size_t i = 0; i + 5 < second.size(); ++i) {
        const Fact& f = second[i].fact;
        const auto back = std::find_if(second.begin() + static_cast<std::ptrdiff_t>(i) + 1, second.end(),
                                       [&](const Played& p) { return p.fact == f; });
        if (back == second.end()) continue;
        const auto between = back - (second.begin() + static_cast<std::ptrdiff_t>(i)) - 1;
        EXPECT_GE(between, 2) << learning::factText(f) << " at " << i;
        EXPECT_LE(between, 6) << learning::factText(f) << " at " << i;
    }
}

TEST(PracticeSession, WeakFactsFromTheLevelsJoinAFewAtATimeInTheSetsOrder) {
    // Placement of + within 10 done and the levels answered every sum right
    // and quick, but eight harder ones, all missed.
    const state::PracticeProgram program{{1}, FactSet::Within10, 3000};
    std::vector<state::AnswerRecord> history;
    auto add = [&](const Fact& f, bool right, state::AnswerMode mode) {
        const std::int64_t at = kFirstDay + static_cast<std::int64_t>(history.size()) * 5000;
        history.push_back(answer(f.op, f.x, f.y, right, right ? 1500 : 4000, at, 0, mode));
    };
    const std::vector<Fact> weak = {{1, 4, 6}, {1, 3, 7}, {1, 2, 8}, {1, 1, 9},
                                    {1, 4, 5}, {1, 3, 6}, {1, 2, 7}, {1, 0, 9}};
    for (const Fact& f : practice::placementPlan(1, FactSet::Within10, 2))
        add(f, std::find(weak.begin(), weak.end(), f) == weak.end(), state::AnswerMode::Placement);
    for (const Fact& f : practice::factsOf(1, FactSet::Within10))  // the rest known from the levels
        if (std::find(weak.begin(), weak.end(), f) == weak.end()) add(f, true, state::AnswerMode::Level);
    for (const Fact& f : weak) add(f, false, state::AnswerMode::Level);
    practice::Session s(program, history, {kFirstDay + kDay, 0});
    eng::Random rng(5);
    std::vector<Fact> weakAsked;
    for (int i = 0; i < 12; ++i) {
        const std::optional<Fact> f = s.next();
        ASSERT_TRUE(f);
        EXPECT_EQ(s.phase(), Phase::Practice);
        if (std::find(weak.begin(), weak.end(), *f) != weak.end() &&
            std::find(weakAsked.begin(), weakAsked.end(), *f) == weakAsked.end())
            weakAsked.push_back(*f);
        const auto missed = answer(f->op, f->x, f->y, false, 4000, kFirstDay + kDay + (i + 1) * 6000, 0, kPractice);
        s.answered(missed, rng);
    }
    // The easiest of them first (by the larger number, then the smaller), a
    // few at a time: a fourth only once the three wait their turn.
    ASSERT_GE(weakAsked.size(), 3u);
    EXPECT_EQ(std::vector<Fact>(weakAsked.begin(), weakAsked.begin() + 3),
              (std::vector<Fact>{{1, 4, 5}, {1, 3, 6}, {1, 4, 6}}));
    EXPECT_LE(weakAsked.size(), 5u) << "not all eight at once";
}

}  // namespace
