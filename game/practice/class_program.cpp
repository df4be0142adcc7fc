#include "practice/class_program.hpp"

#include "eng/log.hpp"
#include "practice/fluency.hpp"
#include "state/answers.hpp"

namespace practice {

std::optional<state::PracticeProgram> classProgram(std::string_view text, const eng::Prefs& pupil) {
    if (text.empty()) return std::nullopt;
    if (text.size() > kClassProgramMaxLength) {
        eng::logLine("Platform: the class program is " + std::to_string(text.size()) +
                     " characters long, too long to be one; the pupil's own program is used");
        return std::nullopt;
    }
    auto p = state::programFromText(text, state::defaultProgram(pupil));
    if (!p)
        eng::logLine("Platform: the class program " + eng::quotedForLog(text) +
                     " is not known here; the pupil's own program is used");
    return p;
}

bool takeClassProgram(std::string_view text, eng::Prefs& pupil) {
    const auto p = classProgram(text, pupil);
    if (!p) return false;
    if (state::readProgram(pupil) != *p) {
        eng::PrefsWriteGroup step(pupil);
        state::writeProgram(pupil, *p);
    }
    eng::logLine("Platform: the class program " + state::programText(*p) + " is practised");
    return true;
}

std::string programFluencyJson(const eng::Prefs& pupil, const eng::RecordStore& answers) {
    std::string out = "[";
    for (const OperationFluency& f : programFluency(state::readProgram(pupil), state::answersIn(answers))) {
        if (out.size() > 1) out += ",";
        out += "{\"op\":" + std::to_string(f.op) + ",\"score\":" + std::to_string(f.score()) +
               ",\"done\":" + (f.done() ? "true" : "false") + "}";
    }
    return out + "]";
}

}  // namespace practice
