#pragma once
// The program a teacher chose for the whole class, as a school's learning
// platform hands it to the game when a pupil starts ("ops=3,4;facts=to9;ms=3000",
// the compact form of state::programText), and how far the pupil is in it,
// for the platform's gradebook.

#include <optional>
#include <string>
#include <string_view>

#include "eng/prefs.hpp"
#include "eng/record_store.hpp"
#include "state/practice_program.hpp"

namespace practice {

// Longer than any program this build writes, with room to spare; a longer
// text is refused whole.
inline constexpr std::size_t kClassProgramMaxLength = 96;

// The class's program from its text, parts left out taken from the pupil's
// default; nothing (with a log line) for an empty text, a text too long or a
// part this build does not know.
std::optional<state::PracticeProgram> classProgram(std::string_view text, const eng::Prefs& pupil);

// Makes the class's program the pupil's (`pupil` is the game's view of the
// playing child): it is stored for them, so practice follows it; a refused
// text leaves their program as it was. Whether it was taken.
bool takeClassProgram(std::string_view text, eng::Prefs& pupil);

// The pupil's fluency in each operation of their program, in its order, as
// JSON: [{"op":3,"score":40,"done":false},...] (score 0 to 100).
std::string programFluencyJson(const eng::Prefs& pupil, const eng::RecordStore& answers);

}  // namespace practice
