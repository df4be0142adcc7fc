#pragma once
// The game's two scenes: 0 the menu, 1 the battle.

#include "children/child_history.hpp"
#include "children/child_prefs.hpp"
#include "eng/engine.hpp"

namespace scenes {

constexpr int kMenuScene = 0;
constexpr int kBattleScene = 1;

// What the game hands to the behaviours that need more than the engine: the
// children on the device (their list, and the store as the playing child
// sees it) and every child's answers. The scene builders set them on the
// behaviours that need them. Both null for a game on a plain store, as in
// the tests of one screen: one child, nobody to choose.
struct GameServices {
    children::ChildPrefs* childList = nullptr;
    children::ChildHistory* answers = nullptr;
};

// Registering again replaces the scenes; the services must outlive them.
void registerScenes(eng::Engine& engine, GameServices services = {});

void buildMenuScene(eng::Scene& scene, const GameServices& services = {});
void buildBattleScene(eng::Scene& scene, const GameServices& services = {});

}  // namespace scenes
