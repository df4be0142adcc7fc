#pragma once
// The practice session in the battle scene, on its own object: it gives the
// quiz engine the session's questions, takes every answer into the session,
// sends a new wave of zombies when the row is beaten, and at the end shows
// the session's screen (facts practised, what grew: the facts newly fluent,
// or else the facts that got stronger, and the operation whose score rose;
// a word of praise) whose menu button goes back to the main menu; over it the
// certificate of each operation the session finished.

#include <memory>
#include <string_view>

#include "eng/behaviour.hpp"
#include "eng/object.hpp"
#include "practice/practice_run.hpp"
#include "quiz/practice_source.hpp"

namespace children {
class ChildPrefs;
}

namespace practice {

class PracticeBattle : public eng::BehaviourOf<PracticeBattle>, public quiz::PracticeSource {
public:
    static constexpr std::string_view kClassName = "PracticeBattle";
    // Positions of the practice texts in the text tables.
    static constexpr std::size_t kTitlePosition = 36;
    static constexpr std::size_t kPractisedPosition = 37;
    static constexpr std::size_t kFluentPosition = 38;
    static constexpr std::size_t kPraisePosition = 39;
    static constexpr std::size_t kStrongerPosition = 41;
    static constexpr std::size_t kScoreRisePosition = 42;
    static constexpr int kPraiseWrap = 24;  // the word of praise breaks into lines past this

    PracticeBattle() = default;
    PracticeBattle(const PracticeBattle& o);

    eng::GameObject* HolderPractice = nullptr;  // the end screen, hidden until the end
    eng::GameObject* DugmeMeni = nullptr;    // its button back to the menu
    eng::GameObject* titleLine = nullptr;       // its texts
    eng::GameObject* practisedLine = nullptr;
    eng::GameObject* fluentLine = nullptr;
    eng::GameObject* praiseLine = nullptr;
    eng::GameObject* scoreLine = nullptr;  // an operation's score that rose
    eng::GameObject* SkriptaZaZombije = nullptr;  // the zombie spawner
    // The certificate of an operation done: told by message ("ShowCertificate"),
    // and its screen, which the end screen waits under.
    eng::GameObject* Certificate = nullptr;
    eng::GameObject* HolderCertificate = nullptr;
    // The time left of the session, a bar that shortens from its right end
    // as the minutes pass (pauses not counted): the child sees how much is
    // left without reading a number.
    eng::GameObject* TimeBar = nullptr;
    eng::GameObject* TimeLeft = nullptr;  // its filled part, a child of it
    // The children on the device; null: a plain store, one child.
    const children::ChildPrefs* childList = nullptr;

    void update() override;
    void describe(eng::FieldVisitor& v) override;

    std::optional<quiz::Question> nextQuestion(eng::Random& rng) override;
    state::AnswerMode answerMode() const override;
    void answered(const state::AnswerRecord& a, eng::Random& rng) override;
    void beforeThrow() override;
    bool over() const override;
    void finish() override;

    // The session, once its first question is asked.
    const PracticeRun* run() const { return run_.get(); }

private:
    PracticeRun& session();
    void fillTexts();
    void showTimeLeft();
    void toMenu();

    // The child and the program the session began with: a change of either
    // (a child removed, the program changed in another window) ends it.
    int childPlaying() const;
    bool sameChildAndProgram() const;

    std::shared_ptr<PracticeRun> run_;
    // The memory of every fact as the session began, to tell what grew.
    std::shared_ptr<const MemoryBook> startBook_;
    int child_ = 0;
    double startedAt_ = 0;
    bool finished_ = false;
};

}  // namespace practice
