#pragma once
// The progress screen stands in one of two layouts: the wide one of a
// desktop window or a tablet, and one of its own for a phone, where the wide
// one's small texts and grid cells would be too small to read or to tap.
// Each object moved between them keeps both places: where the scene built
// it (the wide layout) and where it stands on a phone.

#include <vector>

#include "eng/engine.hpp"
#include "eng/object.hpp"

namespace progress {

// Whether the screen is small enough for the phone's layout: a world unit
// is fewer than 60 of the page's pixels, so that the wide layout's smallest
// texts (0.2 units) would read under 12 of them. A phone held either way and
// a window under about 1068 x 600 of them (1024 x 768 too) are; a tablet of
// 1180 x 820, a 1280 x 720 window and a full-screen desktop are not.
bool wantsPhoneLayout(const eng::Engine& engine);

// The smallest text on a phone: 12 of the page's pixels high (about 2 mm)
// where a world unit is 39 of them, as on a 6.1-inch phone held sideways.
inline constexpr float kPhoneSmallText = 0.32f;

// Where an object stands and how big it is in one layout.
struct Place {
    eng::Vec3 at{};
    float textSize = 0;        // its text's character size (objects with a text)
    eng::Vec2 picture{};       // its picture's size (objects with a picture)
    eng::Vec3 hitCentre{}, hitSize{};  // its collider (objects with one)
    // What a change of layout moves: an object that something else places
    // across (a sheet that mirrors itself for Arabic) keeps its x, one that
    // only grows its text keeps its place and its shape.
    bool x = true, y = true, shape = true;
};

class TwoLayouts {
public:
    // Keeps `o`'s place now as its wide one; returns its phone place, the
    // same to begin with, for the caller to change before adding another.
    Place& add(eng::GameObject& o);
    // Puts every object in its place of the phone's (`phone`) or the wide layout.
    void apply(bool phone) const;

private:
    struct Entry {
        eng::GameObject* object;
        Place wide, phone;
    };
    std::vector<Entry> entries_;
};

}  // namespace progress
