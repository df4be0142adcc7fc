#include "web/canvas_presenter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "web/page_bridge.hpp"

namespace web {

int CanvasPresenter::nameId(const std::string& name) {
    if (auto it = names_.find(name); it != names_.end()) return it->second;
    int id = static_cast<int>(names_.size()) + 1;  // 0 is "no picture"
    names_.emplace(name, id);
    sumsiege_define_name(id, name.c_str());
    return id;
}

void CanvasPresenter::present(const eng::Engine& engine) {
    sumsiege_begin_frame(engine.screenWidth(), engine.screenHeight());
    if (const eng::Scene* scene = engine.currentScene()) {
        struct Item {
            float z;
            const eng::GameObject* obj;
        };
        std::vector<Item> items;
        scene->forEach([&](eng::GameObject& o) {
            if (o.destroyed() || !o.activeInHierarchy()) return;
            bool sprite = o.renderer() && o.renderer()->enabled;
            bool text = o.text() && o.text()->enabled && !o.text()->text.empty();
            if (sprite || text) items.push_back({o.position().z, &o});
        });
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z > b.z; });
        for (const Item& it : items) {
            if (it.obj->renderer() && it.obj->renderer()->enabled) drawSprite(engine, *it.obj);
            if (it.obj->text() && it.obj->text()->enabled && !it.obj->text()->text.empty()) drawText(engine, *it.obj);
        }
    }
    for (const eng::OverlayDraw& d : engine.overlayDraws())
        sumsiege_draw_picture(nameId(d.texture), d.x, d.y, d.x + d.w, d.y + d.h, 0, 1, 1, 0, 1, 1, 1, 1);
    pending_ = sumsiege_end_frame();
    ++frames_;
}

void CanvasPresenter::drawSprite(const eng::Engine& engine, const eng::GameObject& o) {
    const eng::SpriteRenderer& s = *o.renderer();
    eng::Vec3 c = o.position();
    eng::Vec3 scale = o.lossyScale();
    float hx = s.size.x * scale.x / 2, hy = s.size.y * scale.y / 2;
    // The quad's left-bottom and right-top corners; sprites are never turned,
    // so these two give the whole rectangle and its mirroring.
    eng::Vec2 lb = engine.worldToScreen({c.x - hx, c.y - hy, c.z});
    eng::Vec2 rt = engine.worldToScreen({c.x + hx, c.y + hy, c.z});
    float minX = std::min(lb.x, rt.x), maxX = std::max(lb.x, rt.x);
    float minY = std::min(lb.y, rt.y), maxY = std::max(lb.y, rt.y);
    if (maxX <= 0 || maxY <= 0 || minX >= engine.screenWidth() || minY >= engine.screenHeight()) return;
    if (maxX - minX <= 0 || maxY - minY <= 0) return;
    int picture = s.texture.empty() ? 0 : nameId(s.texture);
    // uv[0] is the left-bottom vertex, uv[3] the right-top one.
    sumsiege_draw_picture(picture, lb.x, rt.y, rt.x, lb.y, s.uv[0].x, s.uv[3].y, s.uv[3].x, s.uv[0].y, s.color.r,
                          s.color.g, s.color.b, s.color.a);
}

void CanvasPresenter::drawText(const eng::Engine& engine, const eng::GameObject& o) {
    const eng::TextMesh& t = *o.text();
    eng::Vec3 scale = o.lossyScale();
    if (scale.y == 0 || scale.x == 0) return;
    float lineHeight = t.characterSize * std::fabs(scale.y) * engine.pixelsPerUnit();
    if (lineHeight < 1) return;
    eng::Vec2 at = engine.worldToScreen(o.position());
    int anchor = t.anchor == eng::TextAnchor::Left ? 1 : t.anchor == eng::TextAnchor::Right ? 2 : 0;
    float sx = scale.x / std::fabs(scale.y);
    float sy = scale.y > 0 ? 1.0f : -1.0f;
    sumsiege_draw_text(nameId(t.text), at.x, at.y, std::round(lineHeight), anchor, t.bold ? 1 : 0, sx, sy, t.color.r,
                       t.color.g, t.color.b, t.color.a);
}

}  // namespace web
