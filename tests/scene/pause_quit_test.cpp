// The pause and quit dialogs through every row of their state table: open,
// resume (a new equation, the weapon sound replayed, weapon volumes by "zvuk"),
// to the quit dialog and back, out to the menu, and the back key on each.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_scene.hpp"
#include "support/scene_fixture.hpp"

namespace {

using testing_support::SceneRun;

// Stands in for the quiz engine and the battle audio, which the dialogs reach
// only by message: records what arrives, with the time scale at that moment.
struct Received {
    std::string object, message;
    float timeScale;
    friend bool operator==(const Received&, const Received&) = default;
};
std::vector<Received>* g_received = nullptr;

class Recorder : public eng::BehaviourOf<Recorder> {
public:
    static constexpr std::string_view kClassName = "Recorder";
    explicit Recorder(std::string accepts = {}) : accepts_(std::move(accepts)) {}
    bool receive(std::string_view name, const eng::MessageArg&) override {
        if (name != accepts_) return false;
        g_received->push_back({gameObject().name(), std::string(name), engine().timeScale()});
        return true;
    }

private:
    std::string accepts_;
};

constexpr float kUntouched = 0.5f;  // a weapon volume the dialog must leave alone

// The real dialogs section, with the quiz engine's object and the twelve
// weapon sources that another section provides.
void dialogsScene(eng::Scene& scene) {
    scenes::battle::BattleScene s{scene, {}};
    scenes::battle::buildDialogs(s);
    s.GenerateObject = &scene.create("Generate");
    s.GenerateObject->addBehaviour<Recorder>("IzPauzeDaGenerise");
    scene.create("SkriptaZvuciGlavna").addBehaviour<Recorder>("UnPauseWeaponSound");
    for (int i = 0; i < 12; ++i) {
        auto& o = scene.create("zvuk" + std::to_string(i + 1));
        o.addAudio().volume = kUntouched;
        s.weaponSounds[i] = &o;
    }
    scenes::battle::wireDialogs(s);
}

// One run of the dialogs scene.
class Dialogs {
public:
    Dialogs() {
        g_received = &received;
        run.engine.registerScene(1, dialogsScene);
    }
    ~Dialogs() { g_received = nullptr; }

    void start(std::optional<int> zvuk) {
        if (zvuk) run.prefs.setInt("zvuk", *zvuk);
        run.load(1);
    }
    // What the quiz engine does on the pause button.
    void openPause() {
        run.engine.setTimeScale(0);
        run.any("HolderPauza")->setActive(true);
    }
    std::vector<float> volumes() const {
        std::vector<float> v;
        for (int i = 0; i < 12; ++i) v.push_back(run.any("zvuk" + std::to_string(i + 1))->audio()->volume);
        return v;
    }
    static std::vector<float> all(float v) { return std::vector<float>(12, v); }
    bool active(const char* name) const { return run.find(name) != nullptr; }
    static bool logged(const std::string& line) {
        auto lines = eng::takeLogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    SceneRun run;
    std::vector<Received> received;
};

TEST(PauseQuit, OpeningFreezesAndMutesTheWeaponsOnlyWithSoundEffectsOn) {
    const std::vector<std::pair<std::optional<int>, float>> cases = {
        {1, 0.0f}, {0, kUntouched}, {std::nullopt, kUntouched}, {2, kUntouched}};
    for (const auto& [zvuk, volume] : cases) {
        SCOPED_TRACE(zvuk ? "zvuk " + std::to_string(*zvuk) : "no zvuk");
        Dialogs t;
        auto& run = t.run;
        t.start(zvuk);
        run.any("HolderPauza")->setActive(true);
        EXPECT_EQ(run.engine.timeScale(), 0.0f);
        EXPECT_EQ(t.volumes(), Dialogs::all(volume));
        run.frames(3);
        EXPECT_EQ(run.engine.timeScale(), 0.0f);
    }
}

TEST(PauseQuit, ResumeAsksForANewEquationReplaysTheWeaponAndUnfreezes) {
    struct Case {
        const char* button;
        int zvuk;
        float volumeAfter;
    };
    for (const Case& c : {Case{"DugmeResume", 1, 1.0f}, Case{"DugmeIksic", 1, 1.0f}, Case{"DugmeResume", 0, kUntouched},
                          Case{"DugmeIksic", 0, kUntouched}}) {
        SCOPED_TRACE(std::string(c.button) + " zvuk " + std::to_string(c.zvuk));
        Dialogs t;
        auto& run = t.run;
        t.start(c.zvuk);
        t.openPause();
        run.frame();
        run.tap(*run.find(c.button));
        EXPECT_FALSE(t.active("HolderPauza"));
        EXPECT_FALSE(t.active("HolderQuit"));
        EXPECT_EQ(run.engine.timeScale(), 1.0f);
        EXPECT_EQ(t.volumes(), Dialogs::all(c.volumeAfter));
        // The new equation first, then the weapon sound, both before the unfreeze.
        EXPECT_EQ(t.received, (std::vector<Received>{{"Generate", "IzPauzeDaGenerise", 0.0f},
                                                   {"SkriptaZvuciGlavna", "UnPauseWeaponSound", 0.0f}}));
    }
}

TEST(PauseQuit, ResumeWithoutTheBattleAudioSkipsOnlyTheWeaponSound) {
    Dialogs t;
    auto& run = t.run;
    t.start(1);
    run.any("SkriptaZvuciGlavna")->setActive(false);
    t.openPause();
    run.tap(*run.find("DugmeResume"));
    EXPECT_EQ(t.received, (std::vector<Received>{{"Generate", "IzPauzeDaGenerise", 0.0f}}));
    EXPECT_EQ(run.engine.timeScale(), 1.0f);
    EXPECT_EQ(t.volumes(), Dialogs::all(1.0f));
    EXPECT_FALSE(t.active("HolderPauza"));
}

TEST(PauseQuit, QuitButtonAndBackKeyOpenTheQuitDialogStillFrozen) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "quit button");
        Dialogs t;
        auto& run = t.run;
        t.start(1);
        t.openPause();
        run.frame();
        eng::takeLogLines();
        if (backKey)
            run.key(eng::Key::Escape);
        else
            run.tap(*run.find("DugmeQuit"));
        EXPECT_EQ(Dialogs::logged("Pauza -> ESCAPE"), backKey);
        EXPECT_TRUE(t.active("HolderQuit"));
        EXPECT_FALSE(t.active("HolderPauza"));
        EXPECT_EQ(run.engine.timeScale(), 0.0f);
        EXPECT_EQ(t.volumes(), Dialogs::all(1.0f));
        EXPECT_TRUE(t.received.empty());
        EXPECT_FALSE(run.engine.quitRequested());
        // The back key on the quit dialog ends the game, never back to the pause.
        run.key(eng::Key::Escape);
        EXPECT_TRUE(run.engine.quitRequested());
        EXPECT_TRUE(t.active("HolderQuit"));
        EXPECT_FALSE(t.active("HolderPauza"));
    }
}

TEST(PauseQuit, NoReturnsToThePauseDialogFrozenAndMutedAgain) {
    Dialogs t;
    auto& run = t.run;
    t.start(1);
    t.openPause();
    run.tap(*run.find("DugmeQuit"));
    ASSERT_EQ(t.volumes(), Dialogs::all(1.0f));
    run.tap(*run.find("DugmeNo"));
    EXPECT_TRUE(t.active("HolderPauza"));
    EXPECT_FALSE(t.active("HolderQuit"));
    EXPECT_EQ(run.engine.timeScale(), 0.0f);
    EXPECT_EQ(t.volumes(), Dialogs::all(0.0f));
    EXPECT_FALSE(run.engine.quitRequested());
}

TEST(PauseQuit, YesLeavesForTheMenuUnfrozen) {
    Dialogs t;
    auto& run = t.run;
    t.start(1);
    t.openPause();
    run.tap(*run.find("DugmeQuit"));
    run.press(run.screenPointOf(*run.find("DugmeYes")));
    EXPECT_EQ(run.engine.sceneIndex(), 0);
    EXPECT_EQ(run.engine.timeScale(), 1.0f);
    EXPECT_EQ(run.prefs.findInt("izdruge"), 1);
    EXPECT_EQ(run.prefs.findInt("izdruge2"), 1);
    EXPECT_TRUE(t.received.empty());
}

TEST(PauseQuit, ThePauseBackKeyIsSkippedWhileTheQuitDialogShows) {
    Dialogs t;
    auto& run = t.run;
    t.start(1);
    run.any("HolderQuit")->setActive(true);
    t.openPause();
    run.frame();
    eng::takeLogLines();
    run.key(eng::Key::Escape);
    EXPECT_FALSE(Dialogs::logged("Pauza -> ESCAPE"));
    EXPECT_TRUE(t.active("HolderPauza"));
    EXPECT_TRUE(run.engine.quitRequested());
}

// The quit dialog counts as showing by its own flag, even under a hidden parent.
TEST(PauseQuit, ThePauseBackKeyLooksAtTheQuitDialogsOwnFlag) {
    Dialogs t;
    auto& run = t.run;
    t.start(1);
    eng::GameObject& hiddenParent = run.engine.scene().create("HiddenParent");
    hiddenParent.setActive(false);
    eng::GameObject* quit = run.any("HolderQuit");
    quit->setParent(&hiddenParent);
    quit->setActive(true);
    ASSERT_FALSE(quit->activeInHierarchy());
    t.openPause();
    run.frame();
    eng::takeLogLines();
    run.key(eng::Key::Escape);
    EXPECT_FALSE(Dialogs::logged("Pauza -> ESCAPE"));
    EXPECT_TRUE(t.active("HolderPauza"));
    EXPECT_EQ(t.volumes(), Dialogs::all(0.0f));
}

TEST(PauseQuit, TapsBesideTheButtonsDoNothing) {
    Dialogs t;
    auto& run = t.run;
    t.start(1);
    t.openPause();
    run.tap(run.engine.worldToScreen({-3.5f, -0.5f, -5}));  // on the panel, beside the buttons
    run.tap(eng::Vec2{5, 5});                              // the screen's corner, off the dialog
    EXPECT_TRUE(t.active("HolderPauza"));
    EXPECT_FALSE(t.active("HolderQuit"));
    EXPECT_EQ(run.engine.timeScale(), 0.0f);
    EXPECT_TRUE(t.received.empty());
}

// In the real battle scene: pause, quit, yes.
TEST(PauseQuitBattle, FromPauseToTheMenu) {
    SceneRun run;
    run.prefs.setInt("zvuk", 1);
    run.load(1);
    run.engine.setTimeScale(0);
    run.any("HolderPauza")->setActive(true);
    run.tap(*run.find("DugmeQuit"));
    ASSERT_NE(run.find("HolderQuit"), nullptr);
    // The flags as the menu scene finds them before its first frame consumes them.
    run.press(run.screenPointOf(*run.find("DugmeYes")));
    EXPECT_EQ(run.engine.sceneIndex(), 0);
    EXPECT_EQ(run.engine.timeScale(), 1.0f);
    EXPECT_EQ(run.prefs.findInt("izdruge2"), 1);
}

}  // namespace
