#pragma once
// What the quiz engine asks of a practice session when it plays one instead
// of a level: the questions, where each answer goes, when the session is
// over, and the end of it. A level has none.

#include <optional>

#include "eng/random.hpp"
#include "quiz/equation.hpp"
#include "state/answers.hpp"

namespace quiz {

class PracticeSource {
public:
    virtual ~PracticeSource() = default;
    // The next question; nothing when the session has none to ask.
    virtual std::optional<Question> nextQuestion(eng::Random& rng) = 0;
    // The mode the answer to the question asked last is kept with.
    virtual state::AnswerMode answerMode() const = 0;
    // An answer, already recorded in the history.
    virtual void answered(const state::AnswerRecord& a, eng::Random& rng) = 0;
    // A right answer, before the hero throws: a row already beaten gets a new
    // wave, so that every throw has a zombie to hit.
    virtual void beforeThrow() = 0;
    virtual bool over() const = 0;
    // Shows the session's end screen.
    virtual void finish() = 0;
};

}  // namespace quiz
