// A child's practice program: the default from the switches and difficulty
// (never written), the stored parts read back, a part this build does not
// know read as its default with one log line and nothing else touched, and
// the compact text a school's launch data carries.

#include <gtest/gtest.h>

#include "eng/log.hpp"
#include "state/practice_program.hpp"

namespace {

using state::FactSet;
using state::PracticeProgram;

struct Quiet : ::testing::Test {
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::takeLogLines();
    }
    void TearDown() override { eng::setLogToStderr(true); }
};

using PracticeProgramDefault = Quiet;
TEST_F(PracticeProgramDefault, FollowsTheSwitchesAndTheDifficultyAndIsNeverWritten) {
    struct Case {
        int oduzimanje, mnozenje, deljenje, tezina;
        std::vector<int> ops;
        FactSet facts;
        int ms;
    };
    const Case cases[] = {
        {1, 1, 1, 1, {1, 2, 3, 4}, FactSet::Within10, 6000},
        {0, 1, 1, 2, {1, 3, 4}, FactSet::To9, 3000},
        {1, 0, 1, 3, {1, 2, 4}, FactSet::To12, 3000},
        {0, 0, 0, 0, {1}, FactSet::To9, 3000},     // no difficulty stored
        {2, 1, 0, 7, {1, 3}, FactSet::To9, 3000},  // a switch is on only at 1
    };
    for (const Case& c : cases) {
        eng::MemoryPrefs p;
        p.setInt("oduzimanje", c.oduzimanje);
        p.setInt("mnozenje", c.mnozenje);
        p.setInt("deljenje", c.deljenje);
        if (c.tezina) p.setInt("tezina", c.tezina);
        const auto before = p.all();
        const PracticeProgram got = state::readProgram(p);
        EXPECT_EQ(got.operations, c.ops) << "tezina " << c.tezina;
        EXPECT_EQ(got.facts, c.facts) << "tezina " << c.tezina;
        EXPECT_EQ(got.thresholdMs, c.ms) << "tezina " << c.tezina;
        EXPECT_EQ(p.all(), before) << "the default is worked out, not stored";
    }
    EXPECT_TRUE(eng::takeLogLines().empty()) << "a missing program is not a fault";
}

using PracticeProgramStored = Quiet;
TEST_F(PracticeProgramStored, WrittenProgramReadsBackAndOverridesTheSwitches) {
    eng::MemoryPrefs p;
    p.setInt("mnozenje", 0);
    p.setInt("tezina", 1);
    const PracticeProgram chosen{{3, 4}, FactSet::To12, 3000};
    state::writeProgram(p, chosen);
    EXPECT_EQ(p.getString("practiceOperations"), "3,4");
    EXPECT_EQ(p.getString("practiceFacts"), "to12");
    EXPECT_EQ(p.getInt("practiceThreshold"), 3000);
    EXPECT_EQ(state::readProgram(p), chosen);
}

TEST_F(PracticeProgramStored, AnUnknownPartReadsAsItsDefaultLoggedOnceAndTouchesNothing) {
    struct Case {
        const char* key;
        eng::PrefValue value;
    };
    const Case cases[] = {
        {"practiceOperations", std::string("1,5")},  {"practiceOperations", std::string("2,2")},
        {"practiceOperations", std::string("")},     {"practiceOperations", std::string("1,2,3,4,1")},
        {"practiceOperations", std::string(" 1,2")}, {"practiceOperations", std::int32_t{12}},
        {"practiceFacts", std::string("to20")},      {"practiceFacts", std::string("TO9")},
        {"practiceThreshold", std::int32_t{4500}},   {"practiceThreshold", std::string("3000")},
    };
    for (const Case& c : cases) {
        eng::MemoryPrefs p;
        p.setInt("tezina", 3);
        p.setInt("nivo3", 17);
        p.setString("practiceOperations", "2,1");
        p.setString("practiceFacts", "within10");
        p.setInt("practiceThreshold", 6000);
        if (auto* s = std::get_if<std::string>(&c.value))
            p.setString(c.key, *s);
        else
            p.setInt(c.key, std::get<std::int32_t>(c.value));
        const auto before = p.all();

        PracticeProgram want{{2, 1}, FactSet::Within10, 6000};
        const PracticeProgram fallback = state::defaultProgram(p);
        if (std::string_view(c.key) == "practiceOperations") want.operations = fallback.operations;
        if (std::string_view(c.key) == "practiceFacts") want.facts = fallback.facts;
        if (std::string_view(c.key) == "practiceThreshold") want.thresholdMs = fallback.thresholdMs;

        EXPECT_EQ(state::readProgram(p), want) << c.key;
        EXPECT_EQ(state::readProgram(p), want) << c.key;
        const auto lines = eng::takeLogLines();
        ASSERT_EQ(lines.size(), 1u) << c.key << ": one line however often it is read";
        EXPECT_NE(lines[0].find("is not known here; the default is used"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.key), std::string::npos) << lines[0];
        EXPECT_EQ(p.all(), before) << c.key << ": nothing of the child's is rewritten";
    }
}

TEST(PracticeProgramText, RoundTripsAndRefusesWhatItDoesNotKnow) {
    const PracticeProgram fallback{{1, 2}, FactSet::To9, 3000};
    for (const PracticeProgram& p :
         {PracticeProgram{{3, 4}, FactSet::To9, 3000}, PracticeProgram{{4, 3, 2, 1}, FactSet::Within10, 6000},
          PracticeProgram{{1}, FactSet::To12, 3000}}) {
        EXPECT_EQ(state::programFromText(state::programText(p), fallback), p) << state::programText(p);
    }
    EXPECT_EQ(state::programText({{3, 4}, FactSet::To9, 3000}), "ops=3,4;facts=to9;ms=3000");

    const auto partial = state::programFromText("facts=to12;ops=3", fallback);
    ASSERT_TRUE(partial);
    EXPECT_EQ(*partial, (PracticeProgram{{3}, FactSet::To12, 3000})) << "a part left out is the fallback's";
    EXPECT_EQ(state::programFromText("", fallback), fallback);

    for (const char* bad : {"ops=3,3", "ops=5", "facts=to20", "ms=3001", "ms=3000x", "ops=1;ops=2", "level=3", "ops",
                            "ops=1;;ms=3000", "ops=1,", "<b>ops=1</b>"})
        EXPECT_FALSE(state::programFromText(bad, fallback)) << bad;
}

}  // namespace
