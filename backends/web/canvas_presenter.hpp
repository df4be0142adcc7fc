#pragma once
// Draws the engine's draw list (eng/draw_list.hpp: the scene far to near,
// then the overlay) into the page's 2D canvas; the page rasterises the SVG
// art at the sizes it is given (the list's picture sizes rounded up to their
// step) and lays out the texts itself, cached per size.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "eng/draw_list.hpp"
#include "eng/engine.hpp"

namespace web {

class CanvasPresenter : public eng::Presenter {
public:
    void present(const eng::Engine& engine) override;

    std::uint64_t framesPresented() const { return frames_; }
    // Pictures the last frame asked for that the page is still fetching.
    int picturesPending() const { return pending_; }

private:
    int nameId(std::string_view name);

    eng::DrawList list_;
    std::map<std::string, int, std::less<>> names_;
    std::uint64_t frames_ = 0;
    int pending_ = 0;
};

}  // namespace web
