#include "results/you_won.hpp"

#include <array>
#include <utility>
#include <vector>

#include "bridge/komunikacija.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "quiz/generate.hpp"
#include "results/reading_row.hpp"
#include "state/keys.hpp"
#include "state/play_settings.hpp"

namespace results {

namespace {
constexpr int kMenuScene = 0;
// How long the last landed star shines before the reveal ends.
constexpr double kLastStarShine = 1.2;
constexpr std::array<std::string_view, 3> kStarClips = {"zvezdica1", "zvezdica2", "zvezdica3"};

// The three star names must match the strings that quiz::starMessage returns, and "OdgledaoVideo"
// the one the video offer sends. Only that last handler uses its argument.
const eng::MessageEntry<YouWon> kMessages[] = {
    {"TriZvezdice", [](YouWon& y, const eng::MessageArg&) { y.TriZvezdice(); }},
    {"DveZvezdice", [](YouWon& y, const eng::MessageArg&) { y.DveZvezdice(); }},
    {"JednaZvezdica", [](YouWon& y, const eng::MessageArg&) { y.JednaZvezdica(); }},
    {"Nijedna", [](YouWon& y, const eng::MessageArg&) { y.Nijedna(); }},
    {"OdgledaoVideo", [](YouWon& y, const eng::MessageArg& a) { y.OdgledaoVideo(a); }},
    {"Logovan", [](YouWon& y, const eng::MessageArg&) { y.Logovan(); }},
    {"PostujNaFace", [](YouWon& y, const eng::MessageArg&) { y.PostujNaFace(); }},
};

// The length of the star's default clip: the time it takes to land.
double clipOf(const eng::GameObject* star) {
    // A star without an animation or default clip gives 0, so the reveal goes on to the next step
    // without a pause for it.
    const eng::Animation* a = star ? star->animation() : nullptr;
    const eng::AnimationClip* c = a ? a->defaultClip() : nullptr;
    return c ? c->length : 0.0;
}

void showStar(eng::GameObject* star, std::string_view clip) {
    if (!star) {
        eng::logLine("YouWon: a star is missing from the victory screen");
        return;
    }
    star->setActive(true);
    // The state is dereferenced only after play has accepted the clip, so a clip that fails to
    // play leaves the star active without sampling it.
    if (eng::Animation* a = star->animation(); a && a->play(clip)) a->sample(*star, *a->state(clip));
}

void showLanding(eng::GameObject* star, bool on) {
    // The effect is found as the star's first child, so reordering the children in the scene
    // changes what is switched on here.
    if (eng::GameObject* effect = star ? star->child(0) : nullptr) effect->setActive(on);
}

void playSound(eng::GameObject* holder) {
    if (eng::AudioSource* s = holder ? holder->audio() : nullptr) s->play();
}
}  // namespace

bool YouWon::receive(std::string_view name, const eng::MessageArg& arg) {
    return eng::dispatchMessage(*this, kMessages, name, arg);
}

void YouWon::describe(eng::FieldVisitor& v) {
    v.field("DugmeNextLevel", DugmeNextLevel);
    v.field("DugmeRestart", DugmeRestart);
    v.field("DugmeMenu", DugmeMenu);
    v.field("DugmeFacebook", DugmeFacebook);
    v.field("PrvaZvezdica", PrvaZvezdica);
    v.field("DrugaZvezdica", DrugaZvezdica);
    v.field("TrecaZvezdica", TrecaZvezdica);
    v.field("ZvukZaZvezdicu1", ZvukZaZvezdicu1);
    v.field("ZvukZaZvezdicu2", ZvukZaZvezdicu2);
    v.field("ZvukZaZvezdicu3", ZvukZaZvezdicu3);
    v.field("Komunikacija_skripta", Komunikacija_skripta);
    v.field("Generate", Generate);
    v.field("nivozaface", nivozaface);
    v.field("zazvezdice", zazvezdice);
    v.field("online_i_ima_video_reklame", online_i_ima_video_reklame);
    // The digits in these names are the difficulty and then the gate: trebadagleda21 is gate 1 of
    // difficulty 2, held in flags[1][0].
    v.field("trebadagleda11", gates.at(1, 1));
    v.field("trebadagleda12", gates.at(1, 2));
    v.field("trebadagleda21", gates.at(2, 1));
    v.field("trebadagleda22", gates.at(2, 2));
    v.field("trebadagleda31", gates.at(3, 1));
    v.field("trebadagleda32", gates.at(3, 2));
}

// The star message and the activation come in the same step, so the message
// has run its check already; this is the second check, before the first frame.
void YouWon::start() {
    Provera();
    mirrorForReading();
}

// Arabic reads the row from the right: restart stands at the right, next
// level at the left with its arrow before its words, pointing left.
void YouWon::mirrorForReading() {
    const bool rightToLeft = readsRightToLeft(engine());
    if (mirrored_ == rightToLeft) return;
    mirrored_ = rightToLeft;
    for (eng::GameObject* b : {DugmeRestart, DugmeMenu, DugmeNextLevel}) mirrorAcross(b);
    if (!DugmeNextLevel) return;
    for (std::size_t i = 0; i < DugmeNextLevel->childCount(); ++i) {
        eng::GameObject* part = DugmeNextLevel->child(i);
        mirrorAcross(part);
        if (eng::SpriteRenderer* arrow = part->renderer()) {
            auto& uv = arrow->uv;
            std::swap(uv[0], uv[1]);
            std::swap(uv[2], uv[3]);
        }
    }
}

void YouWon::update() {
    const eng::InputState& in = engine().input();
    if (in.keyUp(eng::Key::Escape)) backToMenu();
    if (!in.pointerDown) return;
    eng::GameObject* hit = engine().raycast(in.pointer);
    if (!hit) return;
    if (hit == DugmeNextLevel) {
        NextLevel();
    } else if (hit == DugmeMenu) {
        backToMenu();
    } else if (hit == DugmeRestart) {
        // The reveal leaves the time scale at 0, so it is set back to 1 before the battle is
        // loaded again.
        engine().setTimeScale(1);
        engine().reloadScene();
    }
}

void YouWon::ProveriOnline() {
    // With no receiver the player counts as offline, and the progress check then raises the count
    // past 5 and 15 without holding it at a gate.
    const auto* k = Komunikacija_skripta ? Komunikacija_skripta->getBehaviour<bridge::Komunikacija>() : nullptr;
    if (!k) eng::logLine("YouWon: no native event receiver on \"Komunikacija_skripta\"; taken as offline");
    online_i_ima_video_reklame = k && k->online_i_ima_video_reklame;
}

void YouWon::Provera() {
    // This has to come first, because the check below reads the online flag it sets.
    ProveriOnline();
    CheckResult r = checkProgress(engine().prefs(), online_i_ima_video_reklame, gates, played());
    if (r.known) nivozaface = r.level;
    // Without a known level there is no Star key to record under.
    zazvezdice = r.starKey;
    if (DugmeFacebook) DugmeFacebook->setActive(false);
}

void YouWon::awardStars(int stars) {
    // The check supplies the key that the stars are stored under, so it must run before
    // storeStars. Both finish before the reveal begins, so leaving the screen during the animation
    // loses no stars.
    Provera();
    if (!zazvezdice.empty()) storeStars(engine().prefs(), zazvezdice, stars);
}

void YouWon::TriZvezdice() {
    awardStars(3);
    // This must precede the sequence: it hides all the stars and sets the time scale to 0, while
    // the sequence shows the first star and sets the scale to 1. The other star handlers keep the
    // same order.
    Deaktiviraj();
    startSequence(Tri());
}

void YouWon::DveZvezdice() {
    awardStars(2);
    Deaktiviraj();
    startSequence(Dve());
}

void YouWon::JednaZvezdica() {
    awardStars(1);
    Deaktiviraj();
    startSequence(Jedna());
}

// The progress check still runs, so the next level can open, but there is no reveal and the time
// scale is left alone.
void YouWon::Nijedna() { awardStars(0); }

void YouWon::Deaktiviraj() {
    for (eng::GameObject* star : {PrvaZvezdica, DrugaZvezdica, TrecaZvezdica})
        if (star) star->setActive(false);
    engine().setTimeScale(0);
}

eng::Sequence YouWon::Tri() { return revealStars(3); }
eng::Sequence YouWon::Dve() { return revealStars(2); }
eng::Sequence YouWon::Jedna() { return revealStars(1); }

// Each star shows and plays its clip; one clip length later it lands (its
// sound and landing effect) and the next star shows. The last one shines a
// while, then the effects go and the battle behind stays frozen.
eng::Sequence YouWon::revealStars(int count) {
    // The count indexes both arrays and must be 1 to 3; the callers above pass just these values.
    const std::array<eng::GameObject*, 3> stars = {PrvaZvezdica, DrugaZvezdica, TrecaZvezdica};
    const std::array<eng::GameObject*, 3> sounds = {ZvukZaZvezdicu1, ZvukZaZvezdicu2, ZvukZaZvezdicu3};
    if (gates.any()) eng::logLine("treba da gleda video");
    // Time runs again only for the length of the reveal; the last line of the sequence freezes it
    // once more.
    engine().setTimeScale(1);
    showStar(stars[0], kStarClips[0]);
    co_await eng::waitSeconds(clipOf(stars[0]));
    // For a count of 2: after the first clip, star 1 lands and star 2 shows; after the second
    // clip, star 2 lands and shines for 1.2 seconds. The whole reveal takes both clip lengths plus
    // 1.2.
    for (int i = 0; i < count; ++i) {
        playSound(sounds[i]);
        // The landing's sparkle flashes; with less motion the star lands without it.
        if (!state::lessMotion(engine().prefs())) showLanding(stars[i], true);
        if (i + 1 < count) {
            showStar(stars[i + 1], kStarClips[i + 1]);
            co_await eng::waitSeconds(clipOf(stars[i + 1]));
        } else {
            co_await eng::waitSeconds(kLastStarShine);
        }
    }
    // The effects are switched off whatever the motion setting says, since it is read anew at each
    // landing and may change in between.
    for (int i = 0; i < count; ++i) showLanding(stars[i], false);
    engine().setTimeScale(0);
}

void YouWon::OdgledaoVideo(const eng::MessageArg& tezinaimesto) {
    const auto* a = std::get_if<std::vector<int>>(&tezinaimesto);
    // Element 1 is read below, so two elements are the minimum; element 0 is ignored, and the
    // difficulty comes from the battle played.
    if (!a || a->size() < 2) {
        eng::logLine("YouWon: OdgledaoVideo needs an integer array of two elements; ignored");
        return;
    }
    // The credit is stored first, because NextLevel goes on to load another scene and the pending
    // gates belong to this screen.
    creditVideo(engine().prefs(), (*a)[1], gates, played().difficulty);
    NextLevel();
}

void YouWon::NextLevel() {
    // The new level must be in the store before the reload, or the battle would start again on the
    // old one.
    NextStep step = advanceLevel(engine().prefs(), played());
    engine().setTimeScale(1);
    if (step == NextStep::ReloadBattle)
        engine().reloadScene();
    else
        engine().loadScene(kMenuScene);
}

PlayedLevel YouWon::played() const {
    // The quiz remembers what the battle was set up with. Without it, the values now in the store
    // are used instead.
    const auto* quiz = Generate ? Generate->getBehaviour<quiz::Generate>() : nullptr;
    if (!quiz) return storedLevel(engine().prefs());
    return {quiz->playedDifficulty(), quiz->playedLevel()};
}

void YouWon::backToMenu() {
    engine().setTimeScale(1);
    markReturnToMenu(engine().prefs());
    engine().loadScene(kMenuScene);
}

void YouWon::Logovan() { engine().prefs().setInt(state::keys::facebook, 1); }

// Uses the level from the last check that knew one: after winning level 5 a post records that
// milestone, while after level 4 it records nothing.
void YouWon::PostujNaFace() { recordMilestone(engine().prefs(), nivozaface); }

}  // namespace results
