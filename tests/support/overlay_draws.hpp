#pragma once
// A behaviour that draws a fixed list of textures on the overlay every frame.

#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/overlay.hpp"

namespace testing_support {

class OverlayDraws : public eng::BehaviourOf<OverlayDraws> {
public:
    static constexpr std::string_view kClassName = "OverlayDraws";
    std::vector<eng::OverlayDraw> draws;
    void onOverlay(eng::Overlay& o) override {
        for (auto& d : draws) o.drawTexture(d.x, d.y, d.w, d.h, d.texture);
    }
};

}  // namespace testing_support
