// Generate's questions: a level's or the practice session's next question on
// the board, the moment it can be answered (and is read aloud), and the record
// of each answer in the history.

#include "quiz/generate.hpp"

#include <algorithm>

#include "eng/log.hpp"
#include "quiz/equation.hpp"
#include "screen_kit/objects.hpp"
#include "speech/glasno.hpp"
#include "state/answers.hpp"

namespace quiz {

namespace {
using screen_kit::setText;
}  // namespace

void Generate::Generisi(bool /*prvi*/, int donja, int gornja, int operacija1) {
    std::optional<Question> fromPractice = practice ? practice->nextQuestion(engine().random()) : std::nullopt;
    if (practice && !fromPractice) eng::logLine("Generate: the practice session has no fact to ask; a level's question stands in");
    const Question q = fromPractice ? *fromPractice : generisi(donja, gornja, operacija1, brojklikova, engine().random());
    setText(jednacina, q.jednacina);
    rezultat = q.rezultat;
    greska1 = q.greska1;
    greska2 = q.greska2;
    pozGenerisanogResenja = q.pozGenerisanogResenja;
    setText(rez1tekst, q.answers[0]);
    setText(rez2tekst, q.answers[1]);
    setText(rez3tekst, q.answers[2]);
    ++brojklikova;
    shown_.op = q.op;
    shown_.x = q.x;
    shown_.y = q.y;
    shown_.values = q.values;
    // With the gate open (the level's first question, one asked anew after a
    // pause) the question can be answered from now on.
    if (dozvola) questionAnswerable();
}

void Generate::IzPauzeDaGenerise() { Generisi(false, donjagranica, gornjagranica, koefzaoperaciju1); }

void Generate::recordAnswer(int pozicija) {
    state::AnswerRecord r;
    const eng::WallTime t = engine().device().now();
    r.atMs = t.unixMs;
    r.utcOffsetMinutes = t.utcOffsetMinutes;
    r.op = shown_.op;
    r.x = shown_.x;
    r.y = shown_.y;
    for (std::size_t i = 0; i < 3; ++i) r.shown[i] = shown_.values[i];
    r.chosen = pozicija;
    r.right = pozicija == pozGenerisanogResenja;
    const double seconds = std::max(0.0, engine().time().time - shown_.at);
    r.timeMs = static_cast<int>(std::min(seconds, 86400.0) * 1000 + 0.5);
    r.level = nivo;
    r.difficulty = tezina_;
    r.mode = practice ? practice->answerMode() : state::AnswerMode::Level;
    state::recordAnswer(engine().history(), r);
    if (practice) practice->answered(r, engine().random());
}

void Generate::questionAnswerable() {
    shown_.at = engine().time().time;
    if (glasno) glasno->Pitanje(shown_.op, shown_.x, shown_.y, shown_.values);
}

}  // namespace quiz
