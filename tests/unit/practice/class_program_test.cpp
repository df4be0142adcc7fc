// A class's program as a school's platform hands it to the game: taken for the
// pupil when whole and known, refused with a log line (and the pupil's own
// program kept) when garbage, too long or not known here; and the fluency per
// operation the gradebook is given.

#include <gtest/gtest.h>

#include <string>

#include "eng/log.hpp"
#include "practice/class_program.hpp"
#include "practice/fact_sets.hpp"
#include "state/answers.hpp"
#include "state/keys.hpp"
#include "support/answers.hpp"

namespace {

using state::FactSet;

bool logged(const std::vector<std::string>& lines, std::string_view part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

TEST(ClassProgram, AKnownProgramBecomesThePupilsAndPartsLeftOutAreTheirDefault) {
    eng::MemoryPrefs pupil;
    pupil.setInt(state::keys::mnozenje, 1);
    eng::takeLogLines();
    ASSERT_TRUE(practice::takeClassProgram("facts=to12;ops=3,4", pupil));
    const state::PracticeProgram p = state::readProgram(pupil);
    EXPECT_EQ(p.operations, (std::vector<int>{3, 4}));
    EXPECT_EQ(p.facts, FactSet::To12);
    EXPECT_EQ(p.thresholdMs, state::kFluentWithinMs);
    EXPECT_TRUE(logged(eng::takeLogLines(), "the class program ops=3,4;facts=to12;ms=3000 is practised"));
}

TEST(ClassProgram, GarbageTooLongOrUnknownIsRefusedAndThePupilsProgramStays) {
    const std::string tooLong = "ops=1;" + std::string(practice::kClassProgramMaxLength, 'x');
    struct Case {
        std::string text;
        const char* why;
    } const cases[] = {
        {"<script>alert(1)</script>", "is not known here"},
        {"ops=5", "is not known here"},
        {"ops=1,1", "is not known here"},
        {"ops=2;facts=to20", "is not known here"},
        {"ops=2;ms=4500", "is not known here"},
        {"ops=2;ops=3", "is not known here"},
        {"ops=2;colour=red", "is not known here"},
        {tooLong, "too long"},
    };
    for (const Case& c : cases) {
        eng::MemoryPrefs pupil;
        state::writeProgram(pupil, {{2, 1}, FactSet::Within10, state::kFluentWithinYoungMs});
        const auto before = pupil.all();
        eng::takeLogLines();
        EXPECT_FALSE(practice::takeClassProgram(c.text, pupil)) << c.text;
        EXPECT_TRUE(logged(eng::takeLogLines(), c.why)) << c.text;
        EXPECT_EQ(pupil.all(), before) << c.text;
    }
    eng::MemoryPrefs pupil;
    EXPECT_FALSE(practice::takeClassProgram("", pupil));
    EXPECT_TRUE(pupil.all().empty());
}

TEST(ClassProgram, FluencyPerOperationInTheProgramsOrder) {
    eng::MemoryPrefs pupil;
    ASSERT_TRUE(practice::takeClassProgram("ops=3,1;facts=within10", pupil));
    eng::MemoryRecords answers;
    // Every product of 1..5 right and quick on two days: multiplication is done.
    constexpr std::int64_t kDay = 86'400'000, kNoon = 20'000 * kDay + kDay / 2;
    for (std::int64_t day : {kNoon, kNoon + kDay})
        for (const learning::Fact& f : practice::factsOf(3, FactSet::Within10)) {
            state::recordAnswer(answers, testing_support::answer(f.op, f.x, f.y, true, 1200, day));
        }
    EXPECT_EQ(practice::programFluencyJson(pupil, answers),
              "[{\"op\":3,\"score\":100,\"done\":true},{\"op\":1,\"score\":0,\"done\":false}]");
}

}  // namespace
