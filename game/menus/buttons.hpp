#pragma once
// Which scene objects are buttons, for keyboard and game-controller play: the
// objects that the behaviours of active objects refer to as buttons. The game
// names every button field with "Dugme"/"dugme" ("DugmePlay", "rez1dugme",
// "ContinueDugme"); the level carousel keeps its level buttons in "nivoi"
// and the watch-video offer its second button in "DontWatch". The battle's answer buttons "rez1dugme" to "rez3dugme" answer to
// the keys 1, 2 and 3.

#include <vector>

#include "eng/focus.hpp"
#include "eng/scene.hpp"

namespace menus {

// The buttons in scene order, each behaviour's in its field order.
void findButtons(const eng::Scene& scene, std::vector<eng::FocusButton>& out);

}  // namespace menus
