// The screen and the one orthographic main camera: conversions between
// screen pixels and world units.

#include <algorithm>

#include "eng/engine.hpp"

namespace eng {

void Engine::setScreenSize(int w, int h) {
    screenW_ = std::max(1, w);
    screenH_ = std::max(1, h);
}

Vec3 Engine::screenToWorld(Vec2 px) const {
    float ppu = pixelsPerUnit();
    return {(px.x - screenW_ * 0.5f) / ppu, (screenH_ * 0.5f - px.y) / ppu, kCameraZ};
}

Vec2 Engine::viewMin() const {
    Vec3 c = screenToWorld({0, static_cast<float>(screenH_)});
    return {c.x, c.y};
}

Vec2 Engine::viewMax() const {
    Vec3 c = screenToWorld({static_cast<float>(screenW_), 0});
    return {c.x, c.y};
}

Vec2 Engine::worldToScreen(Vec3 p) const {
    float ppu = pixelsPerUnit();
    return {screenW_ * 0.5f + p.x * ppu, screenH_ * 0.5f - p.y * ppu};
}

}  // namespace eng
