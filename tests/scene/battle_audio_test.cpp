// The battle audio in the real scene: start-up by the stored settings, the
// click, the music and sound-effects switches on the pause dialog, and the
// weapon sounds around a pause.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "audio/skripta_za_zvuke_glavna.hpp"
#include "scene/battle_fixture.hpp"

namespace {

using namespace battle_test;
using audio::SkriptaZaZvukeGlavna;

SkriptaZaZvukeGlavna& audioScript(SceneRun& run) {
    return *run.any("SkriptaZvuciGlavna")->getBehaviour<SkriptaZaZvukeGlavna>();
}

struct MusicCase {
    // An empty value means the key is missing, which differs from a stored 0: missing starts track
    // 1, while 0 is silence.
    std::optional<int> stored;
    bool track1;
    float volume1;
    bool track2;
    float volume2;
    const char* label;
    bool cross;
    // The setting as it stands after the load, which shows whether the start wrote a default.
    std::optional<int> after;
};

TEST(BattleAudio, StartsTheStoredMusic) {
    // A missing setting is written back as 1. The label joins the stored word, a space and the
    // track number, so with the music off it ends in a space. Value 5 matches no track: nothing
    // plays and both volumes stay at 1.
    const MusicCase cases[] = {
        {std::nullopt, true, 1, false, 0, "Muzika 1", false, 1},
        {0, false, 0, false, 0, "Muzika ", true, 0},
        {1, true, 1, false, 0, "Muzika 1", false, 1},
        {2, false, 0, true, 0.8f, "Muzika 2", false, 2},
        {5, false, 1, false, 1, "Music", false, 5},  // untouched: the text loader's bare word
    };
    for (const MusicCase& c : cases) {
        SceneRun run;
        storeLevel(run.prefs, 1, 1);
        // Differs from the default word Music, so the label shows whether it was built from the
        // stored text.
        run.prefs.setString("tekstzamuziku", "Muzika");
        if (c.stored) run.prefs.setInt("music", *c.stored);
        run.load(1);
        const std::string what = c.stored ? std::to_string(*c.stored) : "missing";
        EXPECT_EQ(audioOf(run, "pozadinska1").isPlaying(), c.track1) << what;
        EXPECT_FLOAT_EQ(audioOf(run, "pozadinska1").volume, c.volume1) << what;
        EXPECT_EQ(audioOf(run, "pozadinska2").isPlaying(), c.track2) << what;
        EXPECT_FLOAT_EQ(audioOf(run, "pozadinska2").volume, c.volume2) << what;
        EXPECT_EQ(textOf(run.any("Tekstovi3")), c.label) << what;
        EXPECT_EQ(run.any("IksicMusic")->activeSelf(), c.cross) << what;
        // findInt keeps a missing key apart from a stored number, which a plain read with a
        // default would hide.
        EXPECT_EQ(run.prefs.findInt("music"), c.after) << what;
    }
}

TEST(BattleAudio, StartsTheStoredSoundEffects) {
    struct Case {
        std::optional<int> stored;
        float volume;
        bool cross;
        std::optional<int> after;
    };
    // Only 0 mutes the effects. A missing value is stored as 1, while 3 stays as it is and leaves
    // the volume at 1.
    for (Case c : {Case{std::nullopt, 1, false, 1}, Case{0, 0, true, 0}, Case{1, 1, false, 1}, Case{3, 1, false, 3}}) {
        SceneRun run;
        storeLevel(run.prefs, 1, 1);
        if (c.stored) run.prefs.setInt("zvuk", *c.stored);
        run.load(1);
        for (eng::GameObject* o : audioScript(run).effectSources())
            EXPECT_FLOAT_EQ(o->audio()->volume, c.volume) << o->name();
        // No music setting is stored here, so track 1 plays at full volume, and muting the effects
        // must not touch it.
        EXPECT_FLOAT_EQ(audioOf(run, "pozadinska1").volume, 1) << "music is no sound effect";
        EXPECT_EQ(run.any("IksicSoundEffects")->activeSelf(), c.cross);
        EXPECT_EQ(run.prefs.findInt("zvuk"), c.after);
    }
}

TEST(BattleAudio, EveryButtonClicksOnItsPress) {
    SceneRun run;
    storeLevel(run.prefs, 1, 1);
    run.load(1);
    const eng::AudioSource& click = audioOf(run, "zvukzaklik");
    const auto& buttons = audioScript(run).Dugmici;
    EXPECT_EQ(audioScript(run).brojdugmica, static_cast<int>(buttons.size()));
    for (const char* name : {"rez1dugme", "rez2dugme", "rez3dugme", "dugmepauza", "DugmeMusic",
                             "DugmeSoundEffects", "DugmeRestart", "DugmeMenu", "DugmeResume", "DugmeNextLevel"})
        for (eng::GameObject* b : run.engine.currentScene()->findAll(name))
            EXPECT_NE(std::find(buttons.begin(), buttons.end(), b), buttons.end()) << b->path();
    run.press(run.screenPointOf(*run.any("rez2dugme")));
    EXPECT_EQ(click.playCount, 1u);
    // A press that meets no button must leave the count at 1.
    run.press({960, 1000});  // the battlefield
    EXPECT_EQ(click.playCount, 1u);
}

TEST(BattleAudio, TheMusicSwitchCyclesOffTrack1Track2) {
    SceneRun run;
    storeLevel(run.prefs, 1, 1);
    run.prefs.setInt("music", 0);
    run.load(1);
    // The switch is part of the pause dialog, so the dialog is shown before the button's place on
    // the screen is worked out. Setting it active directly also avoids the pause button.
    run.any("HolderPauza")->setActive(true);
    const eng::Vec2 at = run.screenPointOf(*run.any("DugmeMusic"));
    struct Step {
        int music;
        bool track1, track2;
        const char* label;
        bool cross;
    };
    // Starting from 0, the presses give 1, 2, 0 and 1 again; the fourth shows that the cycle
    // closes and that track 1 comes back after silence.
    for (Step s : {Step{1, true, false, "Music 1", false}, Step{2, false, true, "Music 2", false},
                   Step{0, false, false, "Music ", true}, Step{1, true, false, "Music 1", false}}) {
        run.press(at);
        EXPECT_EQ(run.prefs.getInt("music"), s.music);
        EXPECT_EQ(audioOf(run, "pozadinska1").isPlaying(), s.track1) << s.music;
        EXPECT_EQ(audioOf(run, "pozadinska2").isPlaying(), s.track2) << s.music;
        EXPECT_FLOAT_EQ(audioOf(run, "pozadinska2").volume, s.track2 ? 0.8f : 0.0f);
        EXPECT_EQ(textOf(run.any("Tekstovi3")), s.label);
        EXPECT_EQ(run.any("IksicMusic")->activeSelf(), s.cross);
    }
    // The last step left track 1 playing. With 5 stored, a press changes neither the setting, the
    // sound nor the label.
    run.prefs.setInt("music", 5);
    run.press(at);
    EXPECT_EQ(run.prefs.getInt("music"), 5);
    EXPECT_TRUE(audioOf(run, "pozadinska1").isPlaying()) << "an unknown value leaves the music alone";
    EXPECT_EQ(textOf(run.any("Tekstovi3")), "Music 1");
}

TEST(BattleAudio, TheSoundSwitchTogglesEveryEffectAtOnce) {
    SceneRun run;
    storeLevel(run.prefs, 1, 1);
    run.prefs.setInt("zvuk", 1);
    run.load(1);
    run.any("HolderPauza")->setActive(true);
    const eng::Vec2 at = run.screenPointOf(*run.any("DugmeSoundEffects"));
    // The stored value starts at 1, so the first press mutes and the second restores; the volume
    // of each effect equals the setting.
    for (int zvuk : {0, 1}) {
        run.press(at);
        EXPECT_EQ(run.prefs.getInt("zvuk"), zvuk);
        EXPECT_EQ(run.any("IksicSoundEffects")->activeSelf(), zvuk == 0);
        for (eng::GameObject* o : audioScript(run).effectSources())
            EXPECT_FLOAT_EQ(o->audio()->volume, static_cast<float>(zvuk)) << o->name();
    }
    // A value other than 0 and 1 is not toggled, and the volume stays at the 1 left by the second
    // press.
    run.prefs.setInt("zvuk", 2);
    run.press(at);
    EXPECT_EQ(run.prefs.getInt("zvuk"), 2);
    EXPECT_FLOAT_EQ(audioOf(run, "zvukzaOlovku1").volume, 1);
}

TEST(BattleAudio, APauseStopsTheWeaponSoundsAndTheResumeReplaysTheLastOne) {
    SceneRun run;
    storeLevel(run.prefs, 1, 1);
    run.load(1);
    SkriptaZaZvukeGlavna& a = audioScript(run);
    // -1 means that no weapon sound is waiting to be replayed.
    EXPECT_EQ(a.soundpausedindex, -1);
    eng::AudioSource& pencil = audioOf(run, "zvukzaOlovku1");
    eng::AudioSource& tool = audioOf(run, "zvukzaSestarILenjire3");  // weapon sound 6
    pencil.play();
    tool.play();
    // Both sounds stop, but there is room for only one index. It ends at 6, so the resume brings
    // back the tool's sound and the pencil's is dropped.
    a.PauseWeaponSound();
    EXPECT_FALSE(pencil.isPlaying());
    EXPECT_FALSE(tool.isPlaying());
    EXPECT_EQ(a.soundpausedindex, 6);
    a.UnPauseWeaponSound();
    EXPECT_FALSE(pencil.isPlaying());
    EXPECT_TRUE(tool.isPlaying());

    // A pause that finds nothing playing forgets the earlier one.
    run.seconds(1.0);
    a.PauseWeaponSound();
    // The index is reset even though nothing was stopped; otherwise the resume would replay sound
    // 6 from the earlier pause.
    EXPECT_EQ(a.soundpausedindex, -1);
    a.UnPauseWeaponSound();
    for (eng::GameObject* o : a.weaponSounds()) EXPECT_FALSE(o->audio()->isPlaying()) << o->name();
}

}  // namespace

// The same round trip through the scene's own controls: the pause button stops
// the sound and the pause dialog's resume button brings it back.
TEST(BattleAudio, ThePauseDialogsResumeReplaysTheWeaponSoundThePauseButtonStopped) {
    SceneRun run;
    storeLevel(run.prefs, 1, 1);
    run.load(1);
    eng::AudioSource& tool = audioOf(run, "zvukzaSestarILenjire2");
    tool.play();
    run.tap(*quizOf(run).dugmepauza);
    // An assertion that ends the test, since the resume button can only be tapped while its dialog
    // is open.
    ASSERT_TRUE(run.any("HolderPauza")->activeSelf());
    EXPECT_FALSE(tool.isPlaying());
    // Throws away the lines logged so far, so the check at the end covers only the tap on resume.
    eng::takeLogLines();
    run.tap(*run.any("DugmeResume"));
    EXPECT_FALSE(run.any("HolderPauza")->activeSelf());
    EXPECT_TRUE(tool.isPlaying());
    const auto lines = eng::takeLogLines();
    // A message that no behaviour takes would be logged as having no receiver, so this shows that
    // what the resume button sends is handled.
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("no receiver") != std::string::npos; }));
}
