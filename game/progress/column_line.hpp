#pragma once
// A line of a parents' page that begins where its column begins for the
// reader: at `left` in a left-to-right language, at `right` (anchored there)
// in Arabic.

#include "eng/object.hpp"

namespace progress {

struct ColumnLine {
    eng::GameObject* text = nullptr;
    float left = 0, right = 0;
};

// Anchors and moves the line to its reading side.
inline void placeForReading(const ColumnLine& l, bool rightToLeft) {
    if (!l.text || !l.text->text()) return;
    l.text->text()->anchor = rightToLeft ? eng::TextAnchor::Right : eng::TextAnchor::Left;
    eng::Vec3 at = l.text->localPosition();
    at.x = rightToLeft ? l.right : l.left;
    l.text->setLocalPosition(at);
}

}  // namespace progress
