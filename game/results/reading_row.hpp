#pragma once
// The end screens' rows of buttons read as a line does: from the left, and
// from the right in Arabic, where each row stands the other way round.

#include "eng/engine.hpp"
#include "eng/object.hpp"
#include "state/keys.hpp"

namespace results {

inline bool readsRightToLeft(eng::Engine& e) {
    return e.prefs().getString(state::keys::jezik, "local_en") == "local_ar";
}

// Moves `o` to the other side of its parent's centre line.
inline void mirrorAcross(eng::GameObject* o) {
    if (!o) return;
    eng::Vec3 at = o->localPosition();
    at.x = -at.x;
    o->setLocalPosition(at);
}

}  // namespace results
