/*
 * Sends one frame of the engine's draw list to the page, item by item in list order, between a
 * begin and an end call. Names cross over as small integers that nameId defines on first use, with
 * texts and pictures sharing one numbering.
 */
#include "web/canvas_presenter.hpp"

#include "web/page_bridge.hpp"

namespace web {

int CanvasPresenter::nameId(std::string_view name) {
    if (auto it = names_.find(name); it != names_.end()) return it->second;
    // The count gives the next number, 1 for the first name and 2 for the second, so ids stay
    // unique only as long as names are not removed from names_.
    int id = static_cast<int>(names_.size()) + 1;  // 0 is "no picture"
    auto it = names_.emplace(std::string(name), id).first;
    // The pointer comes from the stored key, which ends in a null character; the string_view
    // passed in need not.
    sumsiege_define_name(id, it->first.c_str());
    return id;
}

void CanvasPresenter::present(const eng::Engine& engine) {
    sumsiege_begin_frame(engine.screenWidth(), engine.screenHeight());
    list_.build(engine);
    for (const eng::DrawItem& d : list_.items()) {
        const eng::Color& c = d.tint;
        if (d.kind == eng::DrawItem::Kind::Text) {
            // Left is sent as 1, Right as 2 and any other anchor as 0.
            int anchor = d.anchor == eng::TextAnchor::Left ? 1 : d.anchor == eng::TextAnchor::Right ? 2 : 0;
            sumsiege_draw_text(nameId(d.name), d.at.x, d.at.y, static_cast<float>(d.lineHeight), anchor, d.bold ? 1 : 0,
                               d.stretch, d.mirrorY ? -1.0f : 1.0f, c.r, c.g, c.b, c.a);
            continue;
        }
        // The page keeps one picture per size step.
        int picture = d.name.empty() ? 0 : nameId(d.name);
        sumsiege_draw_picture(picture, d.screen.x, d.screen.y, d.screen.w, d.screen.h, d.texLeft, d.texTop,
                              d.texRight, d.texBottom, eng::rasterStep(d.pictureWidth, eng::kLargestPicture),
                              eng::rasterStep(d.pictureHeight, eng::kLargestPicture), c.r, c.g, c.b, c.a);
    }
    pending_ = sumsiege_end_frame();
    ++frames_;
}

}  // namespace web
