#pragma once
// The practice program of the child whose progress is shown, as a parent
// chooses it: a sheet over the progress screen, opened by its button beside
// the grid.
//
//   - The operations in the order practised: four buttons, + - x division.
//     A tap on one that is not in the program puts it last; a tap on one
//     that is takes it out (the last one left stays). Each one in the
//     program shows its place in the order; the others are dimmed.
//   - The facts: within 10, to 9 + 9 and 9 x 9, to 12 + 12 and 12 x 12.
//   - The time within which a right answer counts as fluent: 3 s, or 6 s
//     for young children.
//
// Every change stores the whole program (its three keys) for the child
// shown, who need not be the one playing. Until a parent changes something
// the sheet shows the program worked out from the child's switches and
// difficulty and says so; nothing is stored by opening it, so a child whose
// parent only looks keeps following the switches. The sheet takes every tap
// while it shows; OK or Escape closes it; the keyboard's ring reaches every
// button.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/object.hpp"
#include "eng/prefs.hpp"
#include "progress/progress_texts.hpp"
#include "state/practice_program.hpp"

namespace progress {

// A fact set's name in two lines, for a phone's larger letters: broken at
// the space nearest its middle beside a plain word, else at one between two
// numbers, never beside a sign, so that a sum like "9 + 9" stays whole; one
// line where no space will do.
std::string factSetInTwoLines(const std::string& name);

class ProgramSheet : public eng::BehaviourOf<ProgramSheet> {
public:
    static constexpr std::string_view kClassName = "ProgramSheet";
    static constexpr std::size_t kLabelLine = 60;       // the sheet's labels break past this
    static constexpr float kFactsWidth = 3.2f;  // a fact set's name fits its button's width
    static constexpr float kFactsSize = 0.26f;
    static constexpr std::size_t kOpenButtonLine = 16;  // the button beside the grid

    eng::GameObject* DugmeProgram = nullptr;  // beside the grid: opens the sheet
    eng::GameObject* ProgramText = nullptr;
    eng::GameObject* Sheet = nullptr;  // hidden until opened
    eng::GameObject* Title = nullptr;
    eng::GameObject* OrderText = nullptr;
    std::vector<eng::GameObject*> DugmeOperation;  // + - x division
    std::vector<eng::GameObject*> OperationMasks;  // over the operations not in the program
    std::vector<eng::GameObject*> OrderMarks;      // each one's place in the order
    eng::GameObject* FactsText = nullptr;
    std::vector<eng::GameObject*> DugmeFacts;  // within 10, to 9, to 12
    std::vector<eng::GameObject*> FactsLabels;
    std::vector<eng::GameObject*> FactsMasks;
    eng::GameObject* ThresholdText = nullptr;
    std::vector<eng::GameObject*> DugmeThreshold;  // 3 s, 6 s
    std::vector<eng::GameObject*> ThresholdLabels;
    std::vector<eng::GameObject*> ThresholdMasks;
    eng::GameObject* NoteText = nullptr;
    eng::GameObject* FollowsText = nullptr;  // while no program is stored
    eng::GameObject* DugmeOk = nullptr;
    eng::GameObject* OkText = nullptr;

    // Runs `use` with the keys of the child whose progress is shown; set by
    // the scene (the progress screen knows whose). Without it, the keys the
    // game sees.
    std::function<void(const std::function<void(eng::Prefs&)>& use)> withChildKeys;
    // Told after every change, so the screen's figures follow the program.
    std::function<void()> changed;

    void onEnable() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    void Open();
    void Close();
    bool open() const { return Sheet && Sheet->activeSelf(); }

    // The changes a parent makes (each stores the whole program).
    void ToggleOperation(int op);
    void ChooseFacts(state::FactSet facts);
    void ChooseThreshold(int ms);

    // The program shown, and whether it is stored (rather than worked out).
    const state::PracticeProgram& program() const { return program_; }
    bool stored() const { return stored_; }

private:
    void readChild();
    void store();
    void showProgram();
    void setText(eng::GameObject* o, const std::string& s);
    void mirrorForReading();

    ProgressTexts texts_;
    state::PracticeProgram program_;
    bool stored_ = false;
    bool mirrored_ = false;
};

}  // namespace progress
