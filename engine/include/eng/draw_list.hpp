#pragma once
// What one frame shows, as plain data: the scene's visible sprites and texts
// from far to near, then the overlay's draws on top. The renderers (the
// desktop window, the web page's canvas, screenshots) only turn these items
// into their own drawing calls, so the drawing order, the rectangles and the
// mirroring are worked out here, once.
//
// The world frame: one orthographic camera 10 units high centred on (0, 0),
// looking along +z. Objects with a larger world z are farther and come
// first; equal z keeps scene order. An object shows when it is active in the
// hierarchy and has an enabled sprite (its texture stretched over size x
// scale, centred on its position, tinted, texture coordinates honoured) or an
// enabled, non-empty text; an object with both gives its sprite, then its
// text. Pictures wholly off the screen or of no size are left out.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "eng/components.hpp"
#include "eng/math.hpp"

namespace eng {

class Engine;
class GameObject;

// Pictures are rasterised at most this many pixels on a side.
inline constexpr int kLargestPicture = 4096;

// The pixel size a picture is rasterised at where one picture serves a range
// of drawn sizes (a size still changing, the page's canvas): the size rounded
// up to a step of a quarter of its power of two (at least 16), at most `limit`.
int rasterStep(double pixels, int limit);

// A screen rectangle in pixels from the top-left corner, y down.
struct DrawRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct DrawItem {
    enum class Kind : std::uint8_t { Sprite, Text, Overlay };
    Kind kind = Kind::Sprite;
    // Who the item stands for from one frame to the next: the object, or the
    // overlay draw's place in the overlay (1 for the first).
    const void* id = nullptr;
    // Sprites and overlay draws: the texture (empty: a plain rectangle of the
    // tint). Texts: the text. Points into the scene, so it holds until the
    // scene changes.
    std::string_view name;
    Color tint;
    // The picture or the text shows mirrored left to right, or top to bottom.
    bool mirrorX = false, mirrorY = false;

    // Pictures (sprites and overlay draws).
    DrawRect screen;  // what it covers; w and h are positive
    // The texture coordinates at the rectangle's left, right, top and bottom
    // edges: u across the picture, v down its rows from its top (the game's
    // own v grows upward). A left above the right (or a top below the bottom)
    // is what mirrors it.
    float texLeft = 0, texRight = 1, texTop = 0, texBottom = 1;
    // The whole picture's size on screen in pixels (the shown part's size
    // over its share of the picture, that share at least a sixteenth): what a
    // renderer rasterises at, or rounds up to its size step (rasterStep) when
    // it keeps one picture per step.
    double pictureWidth = 0, pictureHeight = 0;

    // Texts.
    Vec2 at;             // where the object's position lands: the text's anchor point
    int lineHeight = 0;  // pixels per line
    float stretch = 1;   // width per height: the x scale over the y scale's size; negative mirrors
    TextAnchor anchor = TextAnchor::Center;
    bool bold = false;
};

class DrawList {
public:
    // Lists what the engine's current scene and overlay show on its screen
    // now, keeping the list's storage from frame to frame.
    void build(const Engine& engine);
    const std::vector<DrawItem>& items() const { return items_; }

private:
    void addSprite(const Engine& engine, const GameObject& o);
    void addText(const Engine& engine, const GameObject& o);
    // Keeps the last item when its picture shows on the screen.
    void keepIfShown(const Engine& engine);

    struct Shown {
        float z;
        std::size_t order;
        const GameObject* object;
    };
    std::vector<Shown> objects_;
    std::vector<DrawItem> items_;
};

}  // namespace eng
