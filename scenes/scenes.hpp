#pragma once
// The game's two scenes: 0 the menu, 1 the battle.

#include "eng/engine.hpp"

namespace scenes {

constexpr int kMenuScene = 0;
constexpr int kBattleScene = 1;

void registerScenes(eng::Engine& engine);

void buildMenuScene(eng::Scene& scene);
void buildBattleScene(eng::Scene& scene);

}  // namespace scenes
