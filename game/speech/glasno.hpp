#pragma once
// The battle board read aloud, for a child who cannot read the equation yet
// (the setting "glasno", off unless switched on). When the board shows an
// equation, its sentence is said with the three answers in order; a tap on
// the board, off its buttons, says it again; after an answer the verdict is
// said briefly. Sentences come from the child's text table; the sound is made
// by the engine's speech away from the frame and played through this
// object's audio source, so the volume applies; with the sound switched off
// nothing is said.
//
// A verdict cuts off the equation still being said (it has been answered); a
// new equation waits for the verdict to end. While the game is paused nothing
// is said, and what was waiting is dropped: the board asks a new question when
// the game goes on.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "eng/engine.hpp"
#include "localization/verdict_and_speech.hpp"

namespace speech {

class Glasno : public eng::BehaviourOf<Glasno> {
public:
    static constexpr std::string_view kClassName = "Glasno";

    eng::GameObject* HolderZaTablu = nullptr;  // the board; a tap on it repeats the equation
    bool ukljuceno = false;                    // "glasno" is 1 (read when the battle starts)

    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    // The board shows the equation x op y with these answers on its buttons.
    void Pitanje(int op, int x, int y, const std::array<int, 3>& answers);
    // The board shows the verdict of an answer.
    void Presuda(bool right);
    // After a miss in practice: the equation with its right answer, in place
    // of the verdict.
    void Odgovor(int op, int x, int y, int result);
    // Says the equation on the board again.
    void Ponovi();

private:
    struct Pending {
        std::uint64_t id;
        bool verdict;
    };
    void ready();
    void say(const eng::Utterance& u, bool verdict);
    bool tappedBoard() const;

    bool ready_ = false;
    localization::VerdictAndSpeech texts_;
    std::optional<eng::Utterance> question_;  // the equation on the board, until it is answered
    std::deque<Pending> queue_;
    bool sayingVerdict_ = false;
};

}  // namespace speech
