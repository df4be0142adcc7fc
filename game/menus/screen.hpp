#pragma once
// What the menu's screens share: showing and hiding objects that the scene set,
// and the object under the pointer.

#include "eng/engine.hpp"
#include "eng/object.hpp"

namespace menus {

// Shows or hides a referenced object; an unset reference (already reported at
// start) is skipped.
inline void show(eng::GameObject* o, bool on = true) {
    if (o) o->setActive(on);
}
inline void hide(eng::GameObject* o) { show(o, false); }

// The first collider hit by a ray from the main camera through the pointer.
inline eng::GameObject* underPointer(const eng::Engine& e) { return e.raycast(e.input().pointer); }

}  // namespace menus
