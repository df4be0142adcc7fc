#include "battle/battle_scene.hpp"

#include "scenes.hpp"

namespace scenes {

void buildBattleScene(eng::Scene& scene, const GameServices& services) {
    battle::BattleScene s{scene, services};
    // Build order is scene order, which is also the order of per-frame updates.
    battle::buildTexts(s);
    battle::buildBackground(s);
    battle::buildBoard(s);
    battle::buildHero(s);
    battle::buildZombies(s);
    battle::buildDialogs(s);
    battle::buildAudio(s);
    battle::buildVictory(s);
    battle::buildDefeat(s);
    battle::buildBridge(s);
    battle::buildPractice(s);
    battle::buildCertificate(s);
    battle::buildLayout(s);

    battle::wireTexts(s);
    battle::wireBackground(s);
    battle::wireBoard(s);
    battle::wireHero(s);
    battle::wireZombies(s);
    battle::wireDialogs(s);
    battle::wireAudio(s);
    battle::wireVictory(s);
    battle::wireDefeat(s);
    battle::wireBridge(s);
    battle::wirePractice(s);
    battle::wireCertificate(s);
    battle::wireLayout(s);
}

}  // namespace scenes
