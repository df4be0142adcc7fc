#pragma once
// Draws the engine's scene and overlay into the page's 2D canvas. The scene
// walk is the desktop renderer's (far to near, scene order among equals);
// the page rasterises the SVG art and the texts itself, cached per size.

#include <cstdint>
#include <map>
#include <string>

#include "eng/engine.hpp"

namespace web {

class CanvasPresenter : public eng::Presenter {
public:
    void present(const eng::Engine& engine) override;

    std::uint64_t framesPresented() const { return frames_; }
    // Pictures the last frame asked for that the page is still fetching.
    int picturesPending() const { return pending_; }

private:
    int nameId(const std::string& name);
    void drawSprite(const eng::Engine& engine, const eng::GameObject& o);
    void drawText(const eng::Engine& engine, const eng::GameObject& o);

    std::map<std::string, int, std::less<>> names_;
    std::uint64_t frames_ = 0;
    int pending_ = 0;
};

}  // namespace web
