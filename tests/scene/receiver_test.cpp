// The native event receiver: the master volume around a video, the reward
// passed on to the victory screen only in the battle scene, the online flag,
// the advert collider, and names that are not its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/komunikacija.hpp"
#include "results/you_won.hpp"
#include "support/scene_fixture.hpp"

namespace {

using testing_support::SceneRun;

// Sends by name through the engine, the way the native side would, so the message name and its
// text are both checked as strings. A scene has to be loaded first, since the receiver is looked
// up in it on each call.
void say(SceneRun& run, const char* message, const char* text = "") {
    run.engine.send(run.any("Komunikacija_skripta"), message, std::string(text));
}

bridge::Komunikacija& receiver(SceneRun& run) {
    return *run.any("Komunikacija_skripta")->getBehaviour<bridge::Komunikacija>();
}

// Reading takes the waiting lines out of the log, so one call answers for what was logged since
// the last one; a second call cannot look for another part of the same message.
bool logged(const std::string& part) {
    auto lines = eng::takeLogLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
}

TEST(Receiver, MasterVolumeAroundAVideo) {
    struct Case {
        const char* name;
        std::vector<const char*> messages;
        float volume;
    };
    const std::vector<Case> cases = {
        {"mute", {"UgasiZvukVideo"}, 0.0f},
        {"mute and restore", {"UgasiZvukVideo", "VratiZvukPosleVidea"}, 0.8f},
        {"restore without a mute", {"VratiZvukPosleVidea"}, 0.8f},
        // The second mute finds the game's own 0: the volume from before the video stays saved.
        {"a second mute keeps the volume", {"UgasiZvukVideo", "UgasiZvukVideo", "VratiZvukPosleVidea"}, 0.8f},
        {"a watched video stays muted", {"UgasiZvukVideo", "Odgledan_Video"}, 0.0f},
        {"a finished video stays muted", {"UgasiZvukVideo", "ZavrsenVideo"}, 0.0f},
        {"a failed video restores", {"UgasiZvukVideo", "Greska_Video"}, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case, so a volume saved by one case cannot be restored in the next.
        SceneRun run;
        // 0.8 is neither silence nor full volume: a restore that simply set 1 would fail, and so
        // would one that put back a 0 saved by a repeated mute.
        run.engine.setMasterVolume(0.8f);
        run.load(1);
        for (const char* m : c.messages) say(run, m);
        EXPECT_FLOAT_EQ(run.engine.masterVolume(), c.volume);
    }
}

TEST(Receiver, OnlineFlagTakesOnlyDaAndNe) {
    SceneRun run;
    run.load(1);
    // The order matters, because the flag carries over from step to step. The empty text comes
    // while the flag is true and must not clear it; "Da" and "da " come while it is false and must
    // not set it.
    const std::vector<std::pair<const char*, bool>> steps = {
        {"da", true}, {"DA", true}, {"", true}, {"ne", false}, {"Da", false}, {"da ", false}, {"da", true}};
    for (const auto& [text, online] : steps) {
        say(run, "OnlineDaNe", text);
        EXPECT_EQ(receiver(run).online_i_ima_video_reklame, online) << '"' << text << '"';
    }
}

TEST(Receiver, TheAdvertColliderStopsEveryTap) {
    SceneRun run;
    run.prefs.setInt("tezina", 1);
    run.prefs.setInt("nivo1", 3);
    run.prefs.setInt("omogucen1", 3);
    run.load(1);
    eng::GameObject* screen = run.any("HolderYouWon");
    // The victory screen is opened by hand, so its menu button can be tapped without playing the
    // level through.
    screen->setActive(true);
    run.engine.send(screen, "JednaZvezdica");
    say(run, "Prikazan");
    ASSERT_NE(run.find("kolajder"), nullptr);
    // The same tap is made twice: under the collider it must leave scene 1 showing, and once the
    // collider is gone it must load scene 0, which proves that the button itself worked.
    run.tap(*run.find("DugmeMenu"));
    EXPECT_EQ(run.engine.sceneIndex(), 1);
    EXPECT_NE(run.find("HolderYouWon"), nullptr);
    say(run, "Sklonjen");
    EXPECT_EQ(run.find("kolajder"), nullptr);
    run.tap(*run.find("DugmeMenu"));
    EXPECT_EQ(run.engine.sceneIndex(), 0);
}

TEST(Receiver, OtherNamesDoNothing) {
    SceneRun run;
    run.engine.setMasterVolume(0.6f);
    run.load(1);
    const auto before = run.prefs.all();
    // Drops what loading the scene logged, so that a match below comes from the messages sent
    // here.
    eng::takeLogLines();
    for (const char* m : {"ugasizvukvideo", "ProveriOnline", "OdgledaoVideo", "Logovan", "Zavrsen_Video"}) {
        // The text is "da" so that a name wrongly taken for OnlineDaNe would turn the flag on and
        // be caught below.
        say(run, m, "da");
        EXPECT_TRUE(logged("no receiver")) << m;
    }
    EXPECT_FLOAT_EQ(run.engine.masterVolume(), 0.6f);
    EXPECT_FALSE(receiver(run).online_i_ima_video_reklame);
    EXPECT_EQ(run.find("kolajder"), nullptr);
    EXPECT_EQ(run.prefs.all(), before);
}

TEST(Receiver, ARewardWithoutAVictoryScreenIsDeliveredNowhere) {
    SceneRun run;
    run.prefs.setInt("tezina", 1);
    run.prefs.setInt("nivo1", 5);
    run.prefs.setInt("omogucen1", 5);
    run.load(1);
    const auto before = run.prefs.all();
    eng::takeLogLines();
    // Nothing has opened HolderYouWon in this run, so the reward finds no screen to take it: no
    // scene load may start and no stored value may change.
    say(run, "ZavrsenVideo");
    EXPECT_TRUE(logged("not delivered"));
    EXPECT_FALSE(run.engine.loadPending());
    EXPECT_EQ(run.prefs.all(), before);
}

// A receiver in the menu scene, next to a victory screen that would take the
// reward: it ignores the reward messages.
TEST(Receiver, ARewardInTheMenuSceneIsIgnored) {
    SceneRun run;
    // Replaces the menu scene before it is loaded, with both objects active, so only the
    // receiver's own check of the scene can hold the reward back.
    run.engine.registerScene(0, [](eng::Scene& scene) {
        scene.create("Komunikacija_skripta").addBehaviour<bridge::Komunikacija>();
        scene.create("HolderYouWon").addBehaviour<results::YouWon>();
    });
    run.prefs.setInt("tezina", 1);
    run.prefs.setInt("nivo1", 5);
    run.prefs.setInt("omogucen1", 5);
    run.engine.setMasterVolume(0.7f);
    run.load(0);
    const auto before = run.prefs.all();
    say(run, "UgasiZvukVideo");
    // Greska_Video has to come last: the two rewards leave the sound muted, and the failure then
    // brings it from 0 back to 0.7.
    for (const char* m : {"ZavrsenVideo", "Odgledan_Video", "Greska_Video"}) say(run, m);
    EXPECT_FALSE(run.engine.loadPending());
    EXPECT_EQ(run.prefs.all(), before);
    EXPECT_FLOAT_EQ(run.engine.masterVolume(), 0.7f) << "the failed video still restores the volume";
}

}  // namespace
