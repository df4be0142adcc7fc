#include "eng/draw_list.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "eng/engine.hpp"

namespace eng {

namespace {

bool showsSprite(const GameObject& o) { return o.renderer() && o.renderer()->enabled; }
bool showsText(const GameObject& o) { return o.text() && o.text()->enabled && !o.text()->text.empty(); }

// The size of a whole picture whose shown part covers `pixels` on screen
// while spanning `span` of the picture (at least a sixteenth).
double wholeSize(double pixels, double span) { return pixels / std::max(span, 1.0 / 16); }

}  // namespace

int rasterStep(double pixels, int limit) {
    int px = static_cast<int>(std::ceil(std::max(1.0, std::min(pixels, 1e9)) - 1e-3));
    int pow2 = static_cast<int>(std::bit_floor(static_cast<unsigned>(px)));
    int step = std::max(16, pow2 / 4);
    int rounded = (px + step - 1) / step * step;
    return std::clamp(rounded, 1, std::max(1, limit));
}

void DrawList::build(const Engine& engine) {
    items_.clear();
    objects_.clear();
    if (const Scene* scene = engine.currentScene()) {
        scene->forEachActive([this](GameObject& o) {
            if (o.destroyed()) return;
            if (showsSprite(o) || showsText(o)) objects_.push_back({o.position().z, objects_.size(), &o});
        });
        // Far to near; scene order among equals.
        std::sort(objects_.begin(), objects_.end(), [](const Shown& a, const Shown& b) {
            return a.z != b.z ? a.z > b.z : a.order < b.order;
        });
        for (const Shown& s : objects_) {
            if (showsSprite(*s.object)) addSprite(engine, *s.object);
            if (showsText(*s.object)) addText(engine, *s.object);
        }
    }
    const std::vector<OverlayDraw>& overlay = engine.overlayDraws();
    for (std::size_t i = 0; i < overlay.size(); ++i) {
        const OverlayDraw& d = overlay[i];
        DrawItem& item = items_.emplace_back();
        item.kind = DrawItem::Kind::Overlay;
        item.id = reinterpret_cast<const void*>(i + 1);
        item.name = d.texture;
        // (x, y) is where the texture's top-left lands; a negative width or
        // height runs the other way and so mirrors the texture.
        item.screen = {std::min(d.x, d.x + d.w), std::min(d.y, d.y + d.h), std::fabs(d.w), std::fabs(d.h)};
        item.texLeft = d.w >= 0 ? 0.0f : 1.0f;
        item.texRight = 1 - item.texLeft;
        item.texTop = d.h >= 0 ? 0.0f : 1.0f;
        item.texBottom = 1 - item.texTop;
        item.pictureWidth = std::fabs(double(d.x + d.w) - double(d.x));
        item.pictureHeight = std::fabs(double(d.y + d.h) - double(d.y));
        keepIfShown(engine);
    }
}

void DrawList::addSprite(const Engine& engine, const GameObject& o) {
    const SpriteRenderer& s = *o.renderer();
    Vec3 c = o.position();
    Vec3 scale = o.lossyScale();
    float hx = s.size.x * scale.x / 2, hy = s.size.y * scale.y / 2;
    // The quad's corners: left-bottom (uv[0]), right-bottom (uv[1]) and
    // left-top (uv[2]); sprites are never turned, so these give the whole
    // rectangle and its mirroring.
    Vec2 lb = engine.worldToScreen({c.x - hx, c.y - hy, c.z});
    Vec2 rb = engine.worldToScreen({c.x + hx, c.y - hy, c.z});
    Vec2 lt = engine.worldToScreen({c.x - hx, c.y + hy, c.z});
    DrawItem& item = items_.emplace_back();
    item.kind = DrawItem::Kind::Sprite;
    item.id = &o;
    item.name = s.texture;
    item.tint = s.color;
    item.screen = {std::min(lb.x, rb.x), std::min(lb.y, lt.y), std::fabs(rb.x - lb.x), std::fabs(lt.y - lb.y)};
    // u across the screen from left to right, and v from top to bottom in
    // the picture's own rows.
    bool leftIsLb = lb.x <= rb.x;
    item.texLeft = leftIsLb ? s.uv[0].x : s.uv[1].x;
    item.texRight = leftIsLb ? s.uv[1].x : s.uv[0].x;
    bool topIsLt = lt.y <= lb.y;
    item.texTop = 1 - (topIsLt ? s.uv[2].y : s.uv[0].y);
    item.texBottom = 1 - (topIsLt ? s.uv[0].y : s.uv[2].y);
    item.pictureWidth = wholeSize(std::fabs(double(rb.x) - double(lb.x)), std::fabs(double(s.uv[3].x) - s.uv[0].x));
    item.pictureHeight = wholeSize(std::fabs(double(lb.y) - double(lt.y)), std::fabs(double(s.uv[3].y) - s.uv[0].y));
    keepIfShown(engine);
}

void DrawList::keepIfShown(const Engine& engine) {
    DrawItem& item = items_.back();
    const DrawRect& r = item.screen;
    if (r.w <= 0 || r.h <= 0 || r.x + r.w <= 0 || r.x >= float(engine.screenWidth()) || r.y + r.h <= 0 ||
        r.y >= float(engine.screenHeight())) {
        items_.pop_back();
        return;
    }
    item.mirrorX = item.texLeft > item.texRight;
    item.mirrorY = item.texTop > item.texBottom;
}

void DrawList::addText(const Engine& engine, const GameObject& o) {
    const TextMesh& t = *o.text();
    Vec3 scale = o.lossyScale();
    if (scale.y == 0 || scale.x == 0) return;
    float lineHeight = t.characterSize * std::fabs(scale.y) * engine.pixelsPerUnit();
    if (lineHeight < 1) return;
    DrawItem& item = items_.emplace_back();
    item.kind = DrawItem::Kind::Text;
    item.id = &o;
    item.name = t.text;
    item.tint = t.color;
    item.at = engine.worldToScreen(o.position());
    item.lineHeight = static_cast<int>(std::lround(lineHeight));
    // A wider or narrower x scale stretches the text, a negative scale mirrors it.
    item.stretch = scale.x / std::fabs(scale.y);
    item.mirrorX = scale.x < 0;
    item.mirrorY = scale.y < 0;
    item.anchor = t.anchor;
    item.bold = t.bold;
}

}  // namespace eng
