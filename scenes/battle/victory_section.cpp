// The victory screen with its three stars, sounds and buttons, and the
// watch-video offer in front of it (kept hidden: no part of the game shows it).

#include <array>
#include <string>

#include "battle/battle_scene.hpp"
#include "battle/ui_pieces.hpp"
#include "results/please_watch_skripta.hpp"
#include "results/you_won.hpp"

namespace scenes::battle {

namespace {
constexpr eng::Vec3 kVictoryAt{0, 0, -6};
constexpr eng::Vec3 kOfferAt{0, 0, -7};
constexpr eng::Vec2 kWonPanel{11.0f, 8.4f};
constexpr eng::Vec2 kOfferPanel{8.0f, 5.0f};
constexpr eng::Vec2 kStarSize{2.0f, 2.0f};
constexpr eng::Vec2 kSparkleSize{3.2f, 3.2f};
constexpr eng::Vec2 kRoundButton{1.5f, 1.5f};
constexpr eng::Vec2 kNextButton{4.0f, 1.3f};
constexpr eng::Vec2 kShareButton{1.6f, 0.7f};
constexpr eng::Vec2 kCross{0.9f, 0.9f};
constexpr float kFront = -0.1f;
// The buttons' row, low on the cream card under the star beds, high enough
// that the Menu label under the house stays on the cream above the gold border.
constexpr float kButtonsY = -2.0f;
constexpr float kMenuLabelBelow = 0.95f;
// The star slots, the middle one raised.
constexpr std::array<eng::Vec3, 3> kStarAt = {eng::Vec3{-2.4f, 1.0f, kFront}, eng::Vec3{0, 1.4f, kFront},
                                              eng::Vec3{2.4f, 1.0f, kFront}};
// A star grows in, overshoots and settles; it lands when its clip ends.
constexpr float kStarClipLength = 0.5f;
constexpr float kStarOvershootAt = 0.35f;
constexpr float kStarOvershoot = 1.3f;
constexpr float kStarSoundLength = 0.6f;

eng::AnimationClip starClip(int n) {
    eng::AnimationClip c;
    c.name = "zvezdica" + std::to_string(n);
    c.length = kStarClipLength;
    // Scale runs from 0 at 0 s to 1.3 at 0.35 s and back to 1 at 0.5 s. The last key sits at the
    // clip's length, so the star ends at its true size.
    c.scale = {{0, {0, 0, 1}},
               {kStarOvershootAt, {kStarOvershoot, kStarOvershoot, 1}},
               {kStarClipLength, {1, 1, 1}}};
    return c;
}

// Builds the empty outline, the full star over it and the star's landing effect. n counts from 1
// to 3, since it picks kStarAt[n - 1] and also ends the object and clip names.
eng::GameObject* buildStar(BattleScene& s, int n, const char* name) {
    eng::Scene& sc = s.scene;
    const eng::Vec3 at = kStarAt[n - 1];
    ui::picture(sc, "PraznaZvezdica" + std::to_string(n), s.HolderYouWon, at, "star_empty", kStarSize);
    // One more kFront puts the full star at z -0.2, in front of its outline at -0.1; the two share
    // x and y, so the outline shows until the star covers it.
    eng::GameObject& star = ui::picture(sc, name, s.HolderYouWon, {at.x, at.y, at.z + kFront}, "star_full", kStarSize);
    star.setActive(false);
    auto& anim = star.addAnimation();
    anim.addClip(starClip(n));
    // Must be the same name that starClip gives the clip, such as "zvezdica2" for n = 2.
    anim.setDefaultClip("zvezdica" + std::to_string(n));
    // The landing effect: the star's first child, behind the star.
    eng::GameObject& sparkle =
        ui::picture(sc, "Sjaj" + std::to_string(n), &star, {0, 0, 0.05f}, "star_sparkle", kSparkleSize);
    // As a child of the star it would also take on the star's growing scale. At z 0.05 behind the
    // star it still lies in front of the empty outline.
    sparkle.setActive(false);
    return &star;
}

eng::GameObject* buildStarSound(BattleScene& s, int n) {
    eng::GameObject& o = s.scene.create("ZvukZaZvezdicu" + std::to_string(n), s.HolderYouWon);
    auto& a = o.addAudio();
    a.clip = "star" + std::to_string(n);
    // This length is set by hand and not looked up in the sound bank as addSound does, so a star
    // sound of another length needs the constant changed as well.
    a.clipLength = kStarSoundLength;
    return &o;
}
}  // namespace

void buildVictory(BattleScene& s) {
    eng::Scene& sc = s.scene;
    s.HolderYouWon = &sc.create("HolderYouWon");
    s.HolderYouWon->setLocalPosition(kVictoryAt);
    s.HolderYouWon->setActive(false);
    auto& won = s.HolderYouWon->addBehaviour<results::YouWon>();
    // Dims the frozen battle behind the screen and takes the taps that miss it.
    eng::GameObject& dim = sc.create("ZastorPobeda", s.HolderYouWon);
    dim.setLocalPosition({0, 0, 0.05f});
    eng::SpriteRenderer& dr = dim.addRenderer();
    dr.size = {60.0f, 30.0f};
    dr.color = {0.05f, 0.05f, 0.12f, 0.35f};
    dim.addCollider().size = {60.0f, 30.0f, 0.01f};
    ui::button(sc, "PanelYouWon", s.HolderYouWon, {0, 0, 0}, "panel_won", kWonPanel);
    s.Tekstovi[10] = &ui::label(sc, ui::tekstovi(10), s.HolderYouWon, {0, 3.3f, kFront}, "You won!", 0.75f);
    s.Tekstovi[10]->text()->color = {1, 1, 1, 1};  // white on the red ribbon
    s.Tekstovi[10]->text()->bold = true;

    won.PrvaZvezdica = buildStar(s, 1, "PrvaZvezdica");
    won.DrugaZvezdica = buildStar(s, 2, "DrugaZvezdica");
    won.TrecaZvezdica = buildStar(s, 3, "TrecaZvezdica");
    won.ZvukZaZvezdicu1 = s.ZvukZaZvezdicu[0] = buildStarSound(s, 1);
    won.ZvukZaZvezdicu2 = s.ZvukZaZvezdicu[1] = buildStarSound(s, 2);
    won.ZvukZaZvezdicu3 = s.ZvukZaZvezdicu[2] = buildStarSound(s, 3);

    won.DugmeRestart =
        &ui::button(sc, "DugmeRestart", s.HolderYouWon, {-3.4f, kButtonsY, kFront}, "icon_restart", kRoundButton);
    won.DugmeMenu = &ui::button(sc, "DugmeMenu", s.HolderYouWon, {-1.2f, kButtonsY, kFront}, "icon_menu", kRoundButton);
    s.Tekstovi[4] = &ui::label(sc, ui::tekstovi(4), won.DugmeMenu, {0, -kMenuLabelBelow, kFront}, "Menu", 0.4f);
    won.DugmeNextLevel =
        &ui::button(sc, "DugmeNextLevel", s.HolderYouWon, {2.6f, kButtonsY, kFront}, "button_wide", kNextButton);
    s.Tekstovi[12] = &ui::label(sc, ui::tekstovi(12), won.DugmeNextLevel, {-0.4f, 0, kFront}, "Next level", 0.45f);
    ui::picture(sc, "IkonicaNext", won.DugmeNextLevel, {1.45f, 0, kFront}, "icon_next", {0.8f, 0.8f});
    // The share button: every check hides it, so it is never seen.
    won.DugmeFacebook =
        &ui::button(sc, "DugmeFacebook", s.HolderYouWon, {4.2f, 3.4f, kFront}, "button_wide", kShareButton);

    for (eng::GameObject* b : {won.DugmeRestart, won.DugmeMenu, won.DugmeNextLevel}) s.dialogButtons.push_back(b);

    // The watch-video offer, in front of the victory screen.
    eng::GameObject& offer = sc.create("PleaseWatchSkripta");
    offer.setLocalPosition(kOfferAt);
    offer.setActive(false);
    auto& watch = offer.addBehaviour<results::PleaseWatchSkripta>();
    ui::button(sc, "PanelPleaseWatch", &offer, {0, 0, 0}, "dialog_panel", kOfferPanel);
    ui::label(sc, "PleaseWatchTekst", &offer, {0, 1.0f, kFront}, "Watch a short video to open the next levels?", 0.36f);
    watch.WatchDugme = &ui::button(sc, "WatchDugme", &offer, {0, -0.9f, kFront}, "button_wide", {3.6f, 1.1f});
    ui::label(sc, "WatchTekst", watch.WatchDugme, {0, 0, kFront}, "Watch", 0.5f);
    watch.DontWatch = &ui::button(sc, "DontWatch", &offer, {3.4f, 2.0f, kFront}, "icon_cross", kCross);
    watch.YouWonDijalog = s.HolderYouWon;
}

// Links YouWon to objects that buildVictory does not create. This must run after their builders,
// or the behaviour would copy pointers that are not set yet.
void wireVictory(BattleScene& s) {
    s.HolderYouWon->getBehaviour<results::YouWon>()->Komunikacija_skripta = s.Komunikacija_skripta;
    s.HolderYouWon->getBehaviour<results::YouWon>()->Generate = s.GenerateObject;
}

}  // namespace scenes::battle
