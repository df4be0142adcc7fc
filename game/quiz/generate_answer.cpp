// Generate's check of a tapped answer: the board's slide, the score by answer
// time, the next question, the end of a practice session, and a won level with
// its stars once the last zombie has fallen.

#include "quiz/generate.hpp"

#include "battle/anim.hpp"
#include "battle/skripta_za_zombije.hpp"
#include "eng/log.hpp"
#include "quiz/level_table.hpp"
#include "quiz/scoring.hpp"
#include "screen_kit/objects.hpp"
#include "state/keys.hpp"

namespace quiz {

namespace {
using screen_kit::setText;
}  // namespace

void Generate::playBoard(std::string_view clip) {
    if (HolderZaTablu && HolderZaTablu->animation()) HolderZaTablu->animation()->play(clip);
}

double Generate::boardClipLength() const {
    const eng::Animation* a = HolderZaTablu ? HolderZaTablu->animation() : nullptr;
    const eng::AnimationClip* c = a ? a->defaultClip() : nullptr;
    return c ? c->length : 0.0;
}

eng::Sequence Generate::Proveri(bool prvi, int pozicija) {
    if (prvi) co_return;
    recordAnswer(pozicija);
    battle::Anim* hero = Klik ? Klik->getBehaviour<battle::Anim>() : nullptr;
    if (pozicija != pozGenerisanogResenja) {
        if (hero) hero->KlikN();
        if (practice) {
            // A miss in practice teaches: the board stays, its equation with
            // the right answer (said aloud when read aloud is on), long
            // enough to read; then it goes as after any miss.
            showRightAnswer();
            co_await eng::waitSeconds(kRightAnswerShown);
            if (practiceOver()) co_return;
            playBoard("nagore");
            co_await eng::waitSeconds(boardClipLength());
        } else {
            playBoard("nagore");
            showVerdict(false);
            co_await eng::waitSeconds(kPosleNetacnog);
        }
        if (practiceOver()) co_return;
        if (nivo >= kPrviSlobodniNivo) Nivo25Plus();
        Generisi(false, donjagranica, gornjagranica, koefzaoperaciju1);
        playBoard("nadole");
        co_await eng::waitSeconds(boardClipLength());
        dozvola = true;
        questionAnswerable();
        zombiesWait();
        co_return;
    }

    skor += pointsForAnswerTime(now() - vreme);
    setText(poeni, std::to_string(skor));
    if (practice) {
        // Practice keeps no best score and wins no level.
        practice->beforeThrow();
        if (hero) hero->KlikT();
        if (practiceOver()) co_return;
    } else {
        if (skor > highskor) {
            highskor = skor;
            setText(highscore, std::to_string(highskor));
        }
        if (hero) hero->KlikT();
        ++brTacnihOdgovora;
        if (brTacnihOdgovora == potrebnotacnih) {
            startSequence(Win());
            if (HolderZaTablu) HolderZaTablu->setActive(false);
            engine().prefs().setInt(state::keys::highKey(nivo), highskor);
            dozvola = true;
            co_return;
        }
    }
    showVerdict(true);
    if (nivo >= kPrviSlobodniNivo) Nivo25Plus();
    Generisi(false, donjagranica, gornjagranica, koefzaoperaciju1);
    playBoard("nadole");
    co_await eng::waitSeconds(boardClipLength());
    vreme = now();
    dozvola = true;
    questionAnswerable();
    zombiesWait();
}

bool Generate::practiceOver() {
    if (!practice || !practice->over()) return false;
    if (HolderZaTablu) HolderZaTablu->setActive(false);
    practice->finish();
    return true;
}

eng::Sequence Generate::Win() {
    const auto& row = battle::SkriptaZaZombije::zombiji;
    const eng::GameObject* last = row.empty() ? nullptr : row.back();
    const eng::GameObject* model = last ? last->child(0) : nullptr;
    const eng::AnimationClip* fall = model && model->animation() ? model->animation()->defaultClip() : nullptr;
    if (!fall) eng::logLine("Generate: no last zombie whose fall to wait for");
    co_await eng::waitSeconds(fall ? fall->length : 0.0);
    co_await eng::waitSeconds(kPosleZadnjeg);
    if (YouWon) YouWon->setActive(true);
    ZaZvezdice();
}

void Generate::ZaZvezdice() { engine().send(YouWon, starMessage(skor, SkorZa2, SkorZa3)); }

}  // namespace quiz
