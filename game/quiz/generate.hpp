#pragma once
// The quiz engine of the battle: sets the level up, makes the questions, checks
// the tapped answers, scores them by speed, ends a won level with its stars,
// and opens the pause dialog from the pause button, the back key and an
// application pause.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "eng/engine.hpp"
#include "quiz/practice_source.hpp"

namespace speech {
class Glasno;
}

namespace quiz {

class Generate : public eng::BehaviourOf<Generate> {
public:
    static constexpr std::string_view kClassName = "Generate";
    static constexpr double kPosleNetacnog = 1.5;  // a wrong answer's pause before the next question
    // In practice a miss shows the right answer this long before the board goes.
    static constexpr double kRightAnswerShown = 3.0;
    static constexpr double kPosleZadnjeg = 1.5;   // after the last zombie's fall, before the victory

    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    bool receive(std::string_view name, const eng::MessageArg& arg) override;
    void describe(eng::FieldVisitor& v) override;

    // The difficulty and its Current level as the store held them when this
    // battle started: the level being played, whatever the store holds later.
    int playedDifficulty() const { return tezina_; }
    int playedLevel() const { return storedNivo_; }

    void Nivo25Plus();
    void Generisi(bool prvi, int donja, int gornja, int operacija1);
    void IzPauzeDaGenerise();
    eng::Sequence Proveri(bool prvi, int pozicija);
    eng::Sequence Win();
    void ZaZvezdice();

    // Level configuration.
    int nivo = 1;  // a difficulty outside 1..3 keeps it, so such a store plays level 1
    int koefzaoperaciju1 = 0;
    int donjagranica = 0;
    int gornjagranica = 0;
    int potrebnotacnih = 0;
    int SkorZa2 = 0;
    int SkorZa3 = 0;
    eng::GameObject* Pozadina = nullptr;
    std::string poztekstura1, poztekstura2, poztekstura3, poztekstura4;  // background textures
    eng::GameObject* poeni = nullptr;

    // The current question.
    int brojklikova = -1;
    int rezultat = 0;
    int greska1 = 0;
    int greska2 = 0;
    int pozGenerisanogResenja = 0;
    eng::GameObject* jednacina = nullptr;
    eng::GameObject* rez1tekst = nullptr;
    eng::GameObject* rez2tekst = nullptr;
    eng::GameObject* rez3tekst = nullptr;

    // The answer check.
    bool dozvola = true;
    float vreme = 0;
    int skor = 0;
    int highskor = 0;
    int brTacnihOdgovora = 0;
    eng::GameObject* rez1dugme = nullptr;
    eng::GameObject* rez2dugme = nullptr;
    eng::GameObject* rez3dugme = nullptr;
    eng::GameObject* dugmepauza = nullptr;
    eng::GameObject* dugmeback = nullptr;
    eng::GameObject* HolderPauza = nullptr;
    eng::GameObject* HolderQuit = nullptr;
    eng::GameObject* HolderZaTablu = nullptr;
    eng::GameObject* tacnonetacno = nullptr;
    eng::GameObject* highscore = nullptr;
    eng::GameObject* YouWon = nullptr;
    eng::GameObject* YouLost = nullptr;
    eng::GameObject* Klik = nullptr;

    // The verdict in the child's language ("Tacno" and "NEZNALICEEEE!!!" in
    // the Serbian table), beside a check or a cross; the verdict line starts
    // on the side its language is read from.
    eng::GameObject* znakTacno = nullptr;
    eng::GameObject* znakNetacno = nullptr;
    speech::Glasno* glasno = nullptr;  // the board read aloud

    // Set while the battle plays a practice session: the questions come from
    // it, the answers go to it, and no level is won, scored or stored.
    PracticeSource* practice = nullptr;

private:
    struct VerdictWords {
        std::string right, notYet;
    };
    std::optional<VerdictWords> verdictWords_;
    // `said`: read aloud too (when it is on).
    void showVerdict(bool right, bool said = true);
    // A practice miss: the equation on the board with its right answer.
    void showRightAnswer();

    // The question on the board as numbers, and when it became answerable,
    // for the answer history.
    struct Shown {
        int op = 1, x = 0, y = 0;
        std::array<int, 3> values{};
        double at = 0;
    };
    Shown shown_;
    int tezina_ = 0;
    int storedNivo_ = 0;
    void recordAnswer(int pozicija);
    // The board shows a question that can be answered from now on.
    void questionAnswerable();
    // With the calm pace, tells every zombie of the row whether the board
    // waits for an answer now: the gate open and the board showing.
    void zombiesWait();
    bool polako_ = false;

    // The practice session's end, when its time or answers are used up: the
    // board goes and the end screen shows.
    bool practiceOver();
    void openPause();
    bool screenShowing() const;
    void playBoard(std::string_view clip);
    double boardClipLength() const;
    float now() const { return static_cast<float>(engine().time().time); }
};

}  // namespace quiz
