// The texts the battle's text loader fills, as the dialogs and the victory
// screen lay them out: each slot of ours holds a text object with a
// placeholder, named after the loader's array element (the quit question
// after its own field).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/battle_scene.hpp"
#include "eng/engine.hpp"

namespace {

TEST(ResultsContent, TextSlotsOfTheDialogsAndTheVictoryScreen) {
    eng::MemoryPrefs prefs;
    eng::Engine engine(prefs);
    eng::Scene scene(engine, 1);
    scenes::battle::BattleScene s{scene, {}};
    scenes::battle::buildDialogs(s);
    scenes::battle::buildVictory(s);

    // slot -> the screen it is shown on
    const std::map<int, const char*> ours = {{0, "HolderPauza"}, {3, "HolderPauza"}, {4, "HolderYouWon"},
                                             {5, "HolderQuit"},  {6, "HolderQuit"},  {7, "HolderPauza"},
                                             {8, "HolderQuit"},  {9, "HolderPauza"}, {10, "HolderYouWon"},
                                             {12, "HolderYouWon"}};
    for (int slot = 0; slot < 13; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        eng::GameObject* t = s.Tekstovi[slot];
        if (!ours.count(slot)) {
            EXPECT_EQ(t, nullptr) << "another section's text";
            continue;
        }
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name(), slot == 8 ? std::string("AreYouSure") : "Tekstovi" + std::to_string(slot + 1));
        ASSERT_NE(t->text(), nullptr);
        EXPECT_FALSE(t->text()->text.empty());
        EXPECT_EQ(t->collider(), nullptr) << "taps go to the button under a label";
        std::string root = t->path().substr(0, t->path().find('/'));
        EXPECT_EQ(root, ours.at(slot));
    }
}

}  // namespace
