#pragma once
// What every screen does with the objects the scene gave it: shows and hides
// them, sets their texts (shaped for a right-to-left page) and finds what the
// pointer let go of. An unset reference (already reported at start) is
// skipped everywhere.

#include <string>

#include "arabic_shaper.hpp"
#include "eng/engine.hpp"
#include "eng/object.hpp"

namespace screen_kit {

inline void show(eng::GameObject* o, bool on = true) {
    if (o) o->setActive(on);
}
inline void hide(eng::GameObject* o) { show(o, false); }
inline bool shown(const eng::GameObject* o) { return o && o->activeSelf(); }

// The text as given, or shaped as one line of Arabic on a right-to-left page.
inline void setText(eng::GameObject* o, const std::string& s, bool rightToLeft = false) {
    if (o && o->text()) o->text()->text = rightToLeft ? eng::shapeArabic(s) : s;
}

// The first collider hit by a ray from the main camera through the pointer.
inline eng::GameObject* underPointer(const eng::Engine& e) { return e.raycast(e.input().pointer); }
// The object a tap ended on this frame; nullptr without a release.
inline eng::GameObject* tapped(const eng::Engine& e) { return e.input().pointerUp ? underPointer(e) : nullptr; }

}  // namespace screen_kit
