#include "quiz/generate.hpp"

#include <algorithm>
#include <array>

#include "audio/skripta_za_zvuke_glavna.hpp"
#include "battle/anim.hpp"
#include "battle/skripta_za_zombije.hpp"
#include "battle/umnikprati.hpp"
#include "arabic_shaper.hpp"
#include "eng/log.hpp"
#include "localization/verdict_and_speech.hpp"
#include "quiz/equation.hpp"
#include "quiz/level_table.hpp"
#include "quiz/scoring.hpp"
#include "speech/glasno.hpp"
#include "state/play_settings.hpp"
#include "state/answers.hpp"
#include "state/keys.hpp"

namespace quiz {

namespace {
void setText(eng::GameObject* o, const std::string& s) {
    if (o && o->text()) o->text()->text = s;
}
bool shown(const eng::GameObject* o) { return o && o->activeSelf(); }

Enabled enabledOperations(const eng::Prefs& prefs) {
    return Enabled::fromStored(prefs.getInt(state::keys::oduzimanje), prefs.getInt(state::keys::mnozenje),
                               prefs.getInt(state::keys::deljenje));
}
}  // namespace

void Generate::describe(eng::FieldVisitor& v) {
    v.field("nivo", nivo);
    v.field("koefzaoperaciju1", koefzaoperaciju1);
    v.field("donjagranica", donjagranica);
    v.field("gornjagranica", gornjagranica);
    v.field("potrebnotacnih", potrebnotacnih);
    v.field("SkorZa2", SkorZa2);
    v.field("SkorZa3", SkorZa3);
    v.field("Pozadina", Pozadina);
    v.field("poztekstura1", poztekstura1);
    v.field("poztekstura2", poztekstura2);
    v.field("poztekstura3", poztekstura3);
    v.field("poztekstura4", poztekstura4);
    v.field("poeni", poeni);
    v.field("brojklikova", brojklikova);
    v.field("rezultat", rezultat);
    v.field("greska1", greska1);
    v.field("greska2", greska2);
    v.field("pozGenerisanogResenja", pozGenerisanogResenja);
    v.field("jednacina", jednacina);
    v.field("rez1tekst", rez1tekst);
    v.field("rez2tekst", rez2tekst);
    v.field("rez3tekst", rez3tekst);
    v.field("dozvola", dozvola);
    v.field("vreme", vreme);
    v.field("skor", skor);
    v.field("highskor", highskor);
    v.field("brTacnihOdgovora", brTacnihOdgovora);
    v.field("rez1dugme", rez1dugme);
    v.field("rez2dugme", rez2dugme);
    v.field("rez3dugme", rez3dugme);
    v.field("dugmepauza", dugmepauza);
    v.field("dugmeback", dugmeback);
    v.field("HolderPauza", HolderPauza);
    v.field("HolderQuit", HolderQuit);
    v.field("HolderZaTablu", HolderZaTablu);
    v.field("tacnonetacno", tacnonetacno);
    v.field("highscore", highscore);
    v.field("YouWon", YouWon);
    v.field("YouLost", YouLost);
    v.field("Klik", Klik);
    v.field("znakTacno", znakTacno);
    v.field("znakNetacno", znakNetacno);
}

bool Generate::receive(std::string_view name, const eng::MessageArg& arg) {
    static const eng::MessageEntry<Generate> kTable[] = {
        {"IzPauzeDaGenerise", [](Generate& g, const eng::MessageArg&) { g.IzPauzeDaGenerise(); }},
    };
    return eng::dispatchMessage(*this, kTable, name, arg);
}

void Generate::start() {
    eng::Prefs& prefs = engine().prefs();
    // The level reached in the stored difficulty.
    const int tezina = prefs.getInt(state::keys::tezina);
    tezina_ = tezina;
    polako_ = state::calmPace(prefs);
    if (tezina >= 1 && tezina <= 3) {
        nivo = prefs.getInt(state::keys::nivoKey(tezina));
        storedNivo_ = nivo;
    } else {
        eng::logLine("Generate: difficulty " + std::to_string(tezina) + " is not 1, 2 or 3; playing level " +
                     std::to_string(nivo));
    }
    // The level's operation, number range and star scores, adjusted for the
    // operations switched off in the settings.
    const LevelSetup setup = configureLevel(nivo, enabledOperations(prefs));
    nivo = setup.nivo;
    // Each band of levels has its own background picture.
    const std::array<const std::string*, 4> pictures{&poztekstura1, &poztekstura2, &poztekstura3, &poztekstura4};
    if (setup.background >= 1 && setup.background <= 4 && Pozadina && Pozadina->renderer())
        Pozadina->renderer()->texture = *pictures[static_cast<std::size_t>(setup.background - 1)];
    // The score starts at zero; the level sets how many right answers win it
    // and the scores for two and three stars.
    setText(poeni, "0");
    // Practice has no number of right answers that wins it.
    potrebnotacnih = practice ? 0 : setup.potrebnotacnih;
    SkorZa2 = setup.SkorZa2;
    SkorZa3 = setup.SkorZa3;
    if (nivo < kPrviSlobodniNivo) {
        koefzaoperaciju1 = setup.range.op;
        donjagranica = setup.range.donja;
        gornjagranica = setup.range.gornja;
    } else {
        // From level 26 on the operation and range are drawn at random.
        Nivo25Plus();
    }
    // The first question, then the clocks: the game runs at normal speed and
    // the time to the first answer counts from now.
    Generisi(false, donjagranica, gornjagranica, koefzaoperaciju1);
    engine().setTimeScale(1);
    vreme = now();
}

void Generate::Nivo25Plus() {
    const OpRange r = nivo25Plus(nivo, enabledOperations(engine().prefs()), engine().random());
    koefzaoperaciju1 = r.op;
    donjagranica = r.donja;
    gornjagranica = r.gornja;
}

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

void Generate::showVerdict(bool right) {
    if (!verdictWords_) {
        const std::string key = engine().prefs().getString(state::keys::jezik, "local_en");
        const localization::VerdictAndSpeech t = localization::loadVerdictAndSpeech(engine().resources(), key);
        const bool rtl = t.language == "local_ar";
        verdictWords_ = VerdictWords{rtl ? eng::shapeArabic(t.shownRight) : t.shownRight,
                                     rtl ? eng::shapeArabic(t.shownNotYet) : t.shownNotYet};
        // Right to left the shape stands right of the words, which end at it.
        if (rtl) {
            for (eng::GameObject* o : {tacnonetacno, znakTacno, znakNetacno}) {
                if (!o) continue;
                eng::Vec3 p = o->localPosition();
                o->setLocalPosition({-p.x, p.y, p.z});
            }
            if (tacnonetacno && tacnonetacno->text()) tacnonetacno->text()->anchor = eng::TextAnchor::Right;
        }
    }
    setText(tacnonetacno, right ? verdictWords_->right : verdictWords_->notYet);
    if (znakTacno) znakTacno->setActive(right);
    if (znakNetacno) znakNetacno->setActive(!right);
    if (glasno) glasno->Presuda(right);
}

void Generate::IzPauzeDaGenerise() { Generisi(false, donjagranica, gornjagranica, koefzaoperaciju1); }

bool Generate::screenShowing() const {
    return shown(YouWon) || shown(YouLost) || shown(HolderPauza) || shown(HolderQuit) || (practice && practice->over());
}

void Generate::openPause() {
    engine().setTimeScale(0);
    if (HolderPauza) HolderPauza->setActive(true);
}

void Generate::zombiesWait() {
    if (!polako_) return;
    const bool waits = dozvola && shown(HolderZaTablu);
    for (eng::GameObject* z : battle::SkriptaZaZombije::zombiji)
        if (auto* u = z ? z->getBehaviour<battle::umnikprati>() : nullptr) u->tablaCeka = waits;
}

void Generate::update() {
    zombiesWait();
    const eng::InputState& in = engine().input();
    if (in.pointerUp) {
        eng::GameObject* hit = engine().raycast(in.pointer);
        if (!hit || !dozvola) return;
        const std::array<eng::GameObject*, 3> buttons{rez1dugme, rez2dugme, rez3dugme};
        for (int i = 0; i < 3; ++i) {
            if (hit != buttons[static_cast<std::size_t>(i)]) continue;
            engine().setTimeScale(1);
            startSequence(Proveri(false, i));
            dozvola = false;
            zombiesWait();
            return;
        }
        if (hit == dugmepauza || hit == dugmeback) {
            if (eng::GameObject* a = engine().find("SkriptaZvuciGlavna"))
                if (auto* zvuci = a->getBehaviour<audio::SkriptaZaZvukeGlavna>()) zvuci->PauseWeaponSound();
            openPause();
        }
        return;
    }
    if (in.keyUp(eng::Key::Escape) && !screenShowing()) {
        eng::logLine("Generate -> ESCAPE");
        openPause();
    }
}

void Generate::onApplicationPause(bool /*paused*/) {
    if (!screenShowing()) openPause();
}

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
        playBoard("nagore");
        showVerdict(false);
        co_await eng::waitSeconds(kPosleNetacnog);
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
