#pragma once
// The immediate-mode overlay drawn on top of the scene every frame. Rectangles
// are screen pixels from the top-left corner, y down; a negative width or
// height extends the rectangle leftward or upward and mirrors the texture.

#include <string>
#include <vector>

namespace eng {

struct OverlayDraw {
    std::string texture;
    float x, y, w, h;
};

class Overlay {
public:
    void drawTexture(float x, float y, float w, float h, const std::string& texture) {
        draws_.push_back({texture, x, y, w, h});
    }
    const std::vector<OverlayDraw>& draws() const { return draws_; }
    void clear() { draws_.clear(); }

private:
    std::vector<OverlayDraw> draws_;
};

}  // namespace eng
