// The menu audio of the real menu scene: the music and click by the store, the
// settings screen's music and sound-effects buttons, and the clicks of the
// menu's buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/skripta_za_zvuke.hpp"
#include "eng/speech.hpp"
#include "menus/settings.hpp"
#include "menus/skripta_prva_scena.hpp"
#include "menus/swipe_skripta.hpp"
#include "scene/menu_support.hpp"

namespace menu_tests {
namespace {

// Loads the menu on a store holding the marker "prvi" and the given values.
// `language` picks the table whose music word the text loader stores before
// the menu audio starts.
audio::SkriptaZaZvuke& loadMenu(SceneRun& run, const std::map<std::string, int>& values,
                                std::optional<std::string> language = std::nullopt) {
    run.prefs.setInt("prvi", 1);
    for (const auto& [k, v] : values) run.prefs.setInt(k, v);
    if (language) run.prefs.setString("jezik", *language);
    run.load(0);
    return behaviourOn<audio::SkriptaZaZvuke>(run, "SkriptaZaZvuke");
}

const eng::AudioSource& track1(const audio::SkriptaZaZvuke& z) { return *z.pozadinska1->audio(); }
const eng::AudioSource& track2(const audio::SkriptaZaZvuke& z) { return *z.pozadinska2->audio(); }
const eng::AudioSource& click(const audio::SkriptaZaZvuke& z) { return *z.zvukzaklik->audio(); }
std::string musicLabel(const audio::SkriptaZaZvuke& z) { return z.TekstMuzika->text()->text; }

void openSettings(SceneRun& run) {
    run.tap(*behaviourOn<menus::SkriptaPrvaScena>(run, "PrviEkran").DugmeSettings);
    run.frame();
}

TEST(MenuAudio, StartsTheStoredMusicAndClickVolume) {
    struct Case {
        const char* what;
        std::map<std::string, int> store;
        std::optional<std::string> language;
        bool playing1;
        float volume1;
        bool playing2;
        float volume2;
        std::string text;
        float clickVolume;
        std::optional<int> music, zvuk;  // stored afterwards
    };
    const std::vector<Case> cases = {
        {"nothing stored yet", {}, std::nullopt, true, 1, false, 0, "Music 1", 1, 1, 1},
        {"the loader's label", {}, "local_cr", true, 1, false, 0, "Glazba 1", 1, 1, 1},
        {"music off, sound off", {{"music", 0}, {"zvuk", 0}}, std::nullopt, false, 0, false, 0, "Music ", 0, 0, 0},
        {"track 2", {{"music", 2}, {"zvuk", 1}}, "local_de", false, 0, true, 0.8f, "Musik 2", 1, 2, 1},
        // Unknown values leave the sources and the label as the scene set
        // them: the text loader's word with the stored value.
        {"unknown values", {{"music", 5}, {"zvuk", 3}}, std::nullopt, false, 1, false, 1, "Music 5", 1, 5, 3},
    };
    for (const Case& c : cases) {
        SceneRun run;
        auto& z = loadMenu(run, c.store, c.language);
        EXPECT_EQ(track1(z).isPlaying(), c.playing1) << c.what;
        EXPECT_EQ(track1(z).volume, c.volume1) << c.what;
        EXPECT_EQ(track2(z).isPlaying(), c.playing2) << c.what;
        EXPECT_EQ(track2(z).volume, c.volume2) << c.what;
        EXPECT_EQ(musicLabel(z), c.text) << c.what;
        EXPECT_EQ(click(z).volume, c.clickVolume) << c.what;
        EXPECT_EQ(run.prefs.findInt("music"), c.music) << c.what;
        EXPECT_EQ(run.prefs.findInt("zvuk"), c.zvuk) << c.what;
        EXPECT_EQ(z.brojdugmica, static_cast<int>(z.Dugmici.size()));
    }
}

TEST(MenuAudio, TheMusicButtonCyclesTrackTwoSilenceTrackOne) {
    SceneRun run;
    auto& z = loadMenu(run, {{"music", 1}, {"zvuk", 1}}, "Music");
    openSettings(run);
    struct Step {
        std::string label;  // stored just before the tap: read at the tap
        int music;
        bool playing1, playing2;
        float volume1, volume2;
        std::string text;
        bool cross;
    };
    const std::vector<Step> steps = {
        {"Music", 2, false, true, 0, 0.8f, "Music 2", false},
        {"Musique", 0, false, false, 0, 0, "Musique ", true},
        {"Musica", 1, true, false, 1, 0, "Musica 1", false},
    };
    for (const Step& s : steps) {
        run.prefs.setString("tekstzamuziku", s.label);
        run.tap(*z.DugmeMuzika);
        EXPECT_EQ(run.prefs.getInt("music"), s.music);
        EXPECT_EQ(track1(z).isPlaying(), s.playing1) << s.music;
        EXPECT_EQ(track2(z).isPlaying(), s.playing2) << s.music;
        EXPECT_EQ(track1(z).volume, s.volume1) << s.music;
        EXPECT_EQ(track2(z).volume, s.volume2) << s.music;
        EXPECT_EQ(musicLabel(z), s.text);
        EXPECT_EQ(shown(z.IksicMusic), s.cross) << s.music;
    }
}

TEST(MenuAudio, TheSoundButtonSwitchesTheClickAfterItsOwnClickStarted) {
    SceneRun run;
    auto& z = loadMenu(run, {{"music", 1}, {"zvuk", 0}});
    unsigned clicks = click(z).playCount;
    openSettings(run);  // the Settings button clicks, silently
    EXPECT_EQ(click(z).playCount, clicks + 1);
    EXPECT_EQ(click(z).volume, 0);
    EXPECT_TRUE(shown(z.IksicSoundEffects));

    clicks = click(z).playCount;
    run.tap(*z.DugmeZvuk);
    EXPECT_EQ(click(z).playCount, clicks + 1);
    EXPECT_EQ(click(z).volume, 1);
    EXPECT_EQ(run.prefs.getInt("zvuk"), 1);
    EXPECT_FALSE(shown(z.IksicSoundEffects));

    run.tap(*z.DugmeZvuk);
    EXPECT_EQ(click(z).volume, 0);
    EXPECT_EQ(run.prefs.getInt("zvuk"), 0);
    EXPECT_TRUE(shown(z.IksicSoundEffects));
}

TEST(MenuAudio, UnknownStoredValuesMakeTheButtonsDoNothing) {
    SceneRun run;
    auto& z = loadMenu(run, {{"music", 7}, {"zvuk", 4}});
    openSettings(run);
    const bool musicCross = shown(z.IksicMusic), soundCross = shown(z.IksicSoundEffects);
    const float clickVolume = click(z).volume;
    run.tap(*z.DugmeMuzika);
    run.tap(*z.DugmeZvuk);
    EXPECT_EQ(run.prefs.getInt("music"), 7);
    EXPECT_EQ(run.prefs.getInt("zvuk"), 4);
    EXPECT_EQ(shown(z.IksicMusic), musicCross);
    EXPECT_EQ(shown(z.IksicSoundEffects), soundCross);
    EXPECT_EQ(click(z).volume, clickVolume);
    EXPECT_FALSE(track1(z).isPlaying());
    EXPECT_FALSE(track2(z).isPlaying());
    EXPECT_EQ(musicLabel(z), "Music 7");  // as the text loader left it
}

TEST(MenuAudio, OnlyListedButtonsClickAndOnlyTheTappedScreenCounts) {
    eng::SpeechRecorder voice;  // so that read aloud's switch shows
    SceneRun run;
    run.engine.setSpeech(voice);
    auto& z = loadMenu(run, {{"music", 1}, {"zvuk", 1}, {"omogucen1", 1}});
    auto& menu = behaviourOn<menus::SkriptaPrvaScena>(run, "PrviEkran");
    auto& carousel = behaviourOn<menus::SwipeSkripta>(run, "SwipeObj");
    unsigned clicks = click(z).playCount;
    run.tap(worldPoint(run, -8.5f, -4.8f));  // nothing there
    EXPECT_EQ(click(z).playCount, clicks);

    // The release on Play opens the carousel, whose buttons do not click
    // for that same release.
    run.tap(*menu.DugmePlay);
    EXPECT_EQ(click(z).playCount, clicks + 1);
    run.frame();
    clicks = click(z).playCount;
    run.tap(*carousel.Katanci[3]);  // a collider that is not a listed button
    EXPECT_EQ(click(z).playCount, clicks);
    EXPECT_EQ(run.prefs.getInt("music"), 1);
    EXPECT_TRUE(track1(z).isPlaying());
    run.tap(*carousel.DugmeDesno);
    EXPECT_EQ(click(z).playCount, clicks + 1);

    // Opening the settings screen with a release where one of its switches
    // lies (read aloud's card) leaves that switch and the music as they are.
    run.tap(*carousel.DugmeBack);
    auto& set = behaviourOn<menus::Settings>(run, "Settings");
    const auto hitBox = [](const eng::GameObject& o) {
        const eng::Vec3 c = o.position() + o.collider()->center, h = o.collider()->size * 0.5f;
        return std::array<float, 4>{c.x - h.x, c.y - h.y, c.x + h.x, c.y + h.y};
    };
    const auto a = hitBox(*menu.DugmeSettings), b = hitBox(*set.DugmeGlasno);
    ASSERT_LT(std::max(a[0], b[0]), std::min(a[2], b[2]));
    ASSERT_LT(std::max(a[1], b[1]), std::min(a[3], b[3]));
    const eng::Vec2 overlap = run.engine.worldToScreen(
        {(std::max(a[0], b[0]) + std::min(a[2], b[2])) / 2, (std::max(a[1], b[1]) + std::min(a[3], b[3])) / 2, 0});
    ASSERT_EQ(run.engine.raycast(overlap), menu.DugmeSettings);
    run.tap(overlap);
    ASSERT_EQ(run.engine.raycast(overlap), set.DugmeGlasno);
    EXPECT_FALSE(run.prefs.hasKey("glasno"));
    EXPECT_EQ(run.prefs.getInt("music"), 1);
    EXPECT_TRUE(track1(z).isPlaying());
}

}  // namespace
}  // namespace menu_tests
