#include "menus/reader_texts.hpp"

#include <algorithm>
#include <cmath>

#include "arabic_shaper.hpp"
#include "layout/title_room.hpp"

namespace menus {

namespace {

// Nearer than a text by more than this, a picture lies over it (texts stand
// a tenth of a unit in front of what they are written on).
constexpr float kOver = 0.001f;

bool within(const eng::GameObject& o, const eng::GameObject& ancestor) {
    for (const eng::GameObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// The world rectangle a picture covers: (left, bottom) and (right, top).
struct WorldRect {
    eng::Vec2 min, max;
    bool contains(eng::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};
WorldRect pictureRect(const eng::GameObject& o) {
    const eng::Vec3 at = o.position(), s = o.lossyScale();
    const eng::Vec2 size = o.renderer()->size;
    const float hx = std::fabs(size.x * s.x) / 2, hy = std::fabs(size.y * s.y) / 2;
    return {{at.x - hx, at.y - hy}, {at.x + hx, at.y + hy}};
}

bool drawn(const eng::GameObject& o) {
    const eng::SpriteRenderer* r = o.renderer();
    return r && r->enabled && r->color.a > 0 && r->size.x > 0 && r->size.y > 0;
}

bool coversScreen(const eng::Engine& engine, const WorldRect& r) {
    const eng::Vec2 lo = engine.viewMin(), hi = engine.viewMax();
    return r.min.x <= lo.x && r.min.y <= lo.y && r.max.x >= hi.x && r.max.y >= hi.y;
}

WorldRect colliderRect(const eng::GameObject& o) {
    const eng::BoxCollider& c = *o.collider();
    const eng::Vec3 s = o.lossyScale();
    const eng::Vec3 mid = o.position() + eng::mul(c.center, s);
    const float hx = std::fabs(c.size.x * s.x) / 2, hy = std::fabs(c.size.y * s.y) / 2;
    return {{mid.x - hx, mid.y - hy}, {mid.x + hx, mid.y + hy}};
}

bool blocksScreen(const eng::Engine& engine, const eng::GameObject& o) {
    return o.activeInHierarchy() && o.collider() && o.collider()->enabled && coversScreen(engine, colliderRect(o));
}

// A dialog's curtain: a see-through picture over the whole screen, and over
// the whole screen it (or a piece of its dialog) takes the taps meant for
// what lies behind.
bool isCurtain(const eng::Engine& engine, const eng::GameObject& o) {
    if (!drawn(o) || o.renderer()->color.a >= 1 || !coversScreen(engine, pictureRect(o))) return false;
    if (blocksScreen(engine, o)) return true;
    const eng::GameObject* dialog = o.parent();
    if (!dialog) return false;
    for (std::size_t i = 0; i < dialog->childCount(); ++i)
        if (blocksScreen(engine, *dialog->child(i))) return true;
    return false;
}

struct Line {
    const eng::GameObject* object;
    eng::Vec2 at;  // on the screen
    float height;  // the line's height on the screen
};

float lineHeight(const eng::Engine& engine, const eng::GameObject& o) {
    return std::fabs(o.text()->characterSize * o.lossyScale().y) * engine.pixelsPerUnit();
}

// Rows from the top; in a row, the language's direction. A line whose
// middle lies within half the row's first line's height belongs to its row.
void inReadingOrder(std::vector<Line>& lines, bool rightToLeft) {
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.at.y < b.at.y; });
    for (std::size_t i = 0; i < lines.size();) {
        const float limit = lines[i].at.y + lines[i].height / 2;
        std::size_t j = i + 1;
        while (j < lines.size() && lines[j].at.y <= limit) ++j;
        std::stable_sort(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(j),
                         [rightToLeft](const Line& a, const Line& b) {
                             return rightToLeft ? a.at.x > b.at.x : a.at.x < b.at.x;
                         });
        i = j;
    }
}

// What lies over texts: the pictures that take taps, with the side of their
// collider nearest the camera.
struct Cover {
    const eng::GameObject* object;
    WorldRect picture, taps;
    float nearSide;
};

Cover coverOf(const eng::GameObject& o) {
    const eng::BoxCollider& c = *o.collider();
    const float nearSide = o.position().z + c.center.z * o.lossyScale().z - std::fabs(c.size.z * o.lossyScale().z) / 2;
    return {&o, pictureRect(o), colliderRect(o), nearSide};
}

bool takesTaps(const eng::GameObject& o) { return drawn(o) && o.collider() && o.collider()->enabled; }

bool shows(const eng::Engine& engine, const eng::GameObject& o, const std::vector<Cover>& covers) {
    const eng::TextMesh* t = o.text();
    if (!t || !t->enabled || t->text.empty() || t->color.a <= 0) return false;
    if (o.destroyed() || !o.activeInHierarchy()) return false;
    const eng::Vec3 at = o.position();
    const eng::Vec2 p = engine.worldToScreen(at);
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(engine.screenWidth()) ||
        p.y >= static_cast<float>(engine.screenHeight()))
        return false;
    return std::none_of(covers.begin(), covers.end(), [&](const Cover& c) {
        return c.nearSide < at.z - kOver && c.taps.contains({at.x, at.y}) && c.picture.contains({at.x, at.y}) &&
               !within(o, *c.object);
    });
}

}  // namespace

std::string readable(std::string_view shown) {
    std::string out = eng::unshapeArabic(shown);
    for (char& c : out)
        if (c == '\n') c = ' ';
    return out;
}

ReaderTexts readScreenTexts(const eng::Engine& engine, const std::vector<const eng::GameObject*>& buttons,
                            const std::vector<const eng::GameObject*>& own, bool rightToLeft) {
    ReaderTexts out;
    out.ownShows.assign(own.size(), false);
    const eng::Scene* scene = engine.currentScene();
    if (!scene) return out;
    std::vector<Cover> covers;
    std::vector<const eng::GameObject*> texts;
    scene->forEachActive([&](const eng::GameObject& o) {
        if (o.destroyed()) return;
        if (takesTaps(o)) covers.push_back(coverOf(o));
        if (isCurtain(engine, o)) {
            // It hides everything behind it, also where its dialog's own
            // piece taking the taps has no picture.
            out.dialog = true;
            covers.push_back({&o, pictureRect(o), pictureRect(o), o.position().z});
        }
        if (o.text()) texts.push_back(&o);
    });
    std::vector<Line> lines;
    const eng::GameObject* title = nullptr;
    for (const eng::GameObject* o : texts) {
        if (!shows(engine, *o, covers)) continue;
        if (auto mine = std::find(own.begin(), own.end(), o); mine != own.end()) {
            out.ownShows[static_cast<std::size_t>(mine - own.begin())] = true;
            continue;
        }
        // A button's text is its name.
        if (std::any_of(buttons.begin(), buttons.end(), [&](const eng::GameObject* b) { return within(*o, *b); }))
            continue;
        if (!title && o->getBehaviour<layout::TitleOverTheBoard>()) {
            title = o;
            continue;
        }
        lines.push_back({o, engine.worldToScreen(o->position()), lineHeight(engine, *o)});
    }
    inReadingOrder(lines, rightToLeft);
    // A dialog's first line is its title when it is written in bold or
    // larger than the rest ("Paused", "You won!", the name of a child to
    // remove); a question alone on its sheet is no title.
    const auto titleLike = [&] {
        return lines.front().object->text()->bold ||
               (lines.size() > 1 && std::all_of(lines.begin() + 1, lines.end(),
                                                [&](const Line& l) { return l.height < lines.front().height; }));
    };
    if (!title && out.dialog && !lines.empty() && titleLike()) {
        title = lines.front().object;
        lines.erase(lines.begin());
    }
    if (title) out.title = readable(title->text()->text);
    for (const Line& l : lines) out.lines.push_back({l.object, readable(l.object->text()->text)});
    return out;
}

}  // namespace menus
