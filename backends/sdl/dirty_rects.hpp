#pragma once
// Where a frame differs from the one on screen: the places of the items put
// in, taken out or changed, merged where they overlap. Too many places, or
// too much of the screen, or unchanged items that swapped their drawing
// order (which changes what covers what), and the whole screen is redrawn.

#include <SDL.h>

#include <vector>

#include "sdl/frame_items.hpp"

namespace sdl {

class DirtyRects {
public:
    // Compares the frame about to be drawn with the one shown; false when
    // they are the same. Otherwise rects() holds what to draw again (empty
    // when only invisible things changed).
    bool find(const std::vector<FrameItem>& now, const std::vector<FrameItem>& shown, int width, int height);
    // The whole screen is to be drawn again.
    void all(int width, int height) { rects_.assign(1, SDL_Rect{0, 0, width, height}); }
    const std::vector<SDL_Rect>& rects() const { return rects_; }

private:
    std::vector<SDL_Rect> rects_;
    std::vector<char> keptNew_, keptOld_;  // items unchanged between the two lists
};

}  // namespace sdl
