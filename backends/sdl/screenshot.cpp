// The desktop renderer's last frame read back, for screenshots.

#include <algorithm>

#include "eng/log.hpp"
#include "sdl/scene_renderer.hpp"

namespace sdl {

std::optional<Image> SceneRenderer::lastFrame() {
    if (drawn_ == 0 || !renderer_) return std::nullopt;
    Image img(width_, height_);
    if (offscreen_) {
        SDL_Surface* s = offscreen_->surface;
        SDL_LockSurface(s);
        for (int y = 0; y < height_; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * s->pitch);
            std::copy(row, row + width_, img.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width_);
        }
        SDL_UnlockSurface(s);
    } else {
        // On a GPU the frame texture keeps what was presented, whatever the
        // window's back buffer holds after the swap; the software renderer
        // reads the window surface itself.
        if (frame_) SDL_SetRenderTarget(renderer_, frame_);
        int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, img.pixels.data(), width_ * 4);
        if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
        if (rc != 0) {
            eng::logLine(std::string("Screenshot: cannot read the frame: ") + SDL_GetError());
            return std::nullopt;
        }
    }
    for (auto& p : img.pixels) p |= 0xFF000000u;  // a frame is opaque
    return img;
}

bool SceneRenderer::saveScreenshot(const std::string& pngPath) {
    auto img = lastFrame();
    if (!img) {
        eng::logLine("Screenshot: no frame has been drawn yet; " + pngPath + " is not written");
        return false;
    }
    return savePng(*img, pngPath);
}

}  // namespace sdl
