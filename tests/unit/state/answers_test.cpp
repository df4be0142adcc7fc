// Answers as the stores keep them: every field comes back as it went in, and
// the rule the stores are given keeps out the records the game never writes.

#include <gtest/gtest.h>

#include <limits>

#include "state/answers.hpp"

namespace {

state::AnswerRecord sample() {
    state::AnswerRecord a;
    a.atMs = 1'798'020'000'000;
    a.utcOffsetMinutes = -300;
    // The fields agree with each other: 42 divided by 6 is 7, which stands at shown[1], so chosen
    // = 1 counts from zero and right is true.
    a.op = 4;
    a.x = 42;
    a.y = 6;
    a.shown[0] = 6;
    a.shown[1] = 7;
    a.shown[2] = 8;
    a.chosen = 1;
    a.right = true;
    a.timeMs = 2500;
    a.level = 23;
    a.difficulty = 3;
    a.mode = state::AnswerMode::Practice;
    return a;
}

TEST(StoredAnswers, EveryFieldComesBack) {
    const state::AnswerRecord a = sample();
    EXPECT_EQ(state::fromRecord(state::toRecord(a)), a);
    // Flips the flag and the mode and picks another button, so a field that came back as a
    // constant would fail one of the two comparisons.
    state::AnswerRecord wrong = a;
    wrong.right = false;
    wrong.chosen = 2;
    wrong.mode = state::AnswerMode::Level;
    EXPECT_EQ(state::fromRecord(state::toRecord(wrong)), wrong);
    EXPECT_TRUE(state::isAnswer(state::toRecord(a)));
}

TEST(StoredAnswers, RecordsTheGameNeverWritesAreNotAnswers) {
    struct Case {
        const char* what;
        std::size_t field;
        std::int64_t value;
        bool answer;
    };
    const std::int64_t tooBig = std::int64_t{std::numeric_limits<int>::max()} + 1;
    const Case cases[] = {
        {"operation 0", 2, 0, false},          {"operation 5", 2, 5, false},
        {"subtraction", 2, 2, true},           {"button -1", 8, -1, false},
        {"button 3", 8, 3, false},             {"right stored as 2", 9, 2, false},
        {"a negative time", 10, -1, false},    {"no time at all", 10, 0, true},
        {"an offset past a day", 1, 1441, false}, {"a day behind", 1, -1440, true},
        {"a number past an int", 3, tooBig, false},
        {"a level's answer", 13, 0, true},       {"a placement answer", 13, 2, true}, {"mode 3", 13, 3, false},
        {"mode -1", 13, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Record r = state::toRecord(sample());
        r[c.field] = c.value;
        EXPECT_EQ(state::isAnswer(r), c.answer);
    }
}

TEST(StoredAnswers, ReadingAStorePassesOverWhatIsNotAnAnswer) {
    eng::MemoryRecords store;
    state::recordAnswer(store, sample());
    eng::Record odd = state::toRecord(sample());
    // Operations run from 1 to 4, so 9 makes the record invalid. It is written to the store
    // directly, and answersIn must return only the other one.
    odd[2] = 9;
    store.record(odd);
    const auto answers = state::answersIn(store);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], sample());
}

}  // namespace
