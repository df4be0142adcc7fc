#include "sdl/dirty_rects.hpp"

#include <algorithm>
#include <cstddef>

namespace sdl {

namespace {

// More changed rectangles than this, or more than this share of the screen,
// and the whole frame is drawn.
constexpr std::size_t kMaxDirtyRects = 24;
constexpr double kMaxDirtyShare = 0.6;

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Marks the items of `from` found unchanged in `in`. Lists mostly differ by
// a few items put in or taken out, so the search starts where the last
// match was.
void markKept(const std::vector<FrameItem>& from, const std::vector<FrameItem>& in, std::vector<char>& kept) {
    kept.assign(from.size(), 0);
    std::ptrdiff_t offset = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        auto guess = static_cast<std::ptrdiff_t>(i) + offset;
        if (guess >= 0 && guess < static_cast<std::ptrdiff_t>(in.size()) &&
            in[static_cast<std::size_t>(guess)].sameAs(from[i])) {
            kept[i] = 1;
            continue;
        }
        for (std::size_t j = 0; j < in.size(); ++j)
            if (in[j].sameAs(from[i])) {
                kept[i] = 1;
                offset = static_cast<std::ptrdiff_t>(j) - static_cast<std::ptrdiff_t>(i);
                break;
            }
    }
}

}  // namespace

bool DirtyRects::find(const std::vector<FrameItem>& now, const std::vector<FrameItem>& shown, int width, int height) {
    rects_.clear();
    bool same = now.size() == shown.size();
    for (std::size_t i = 0; same && i < now.size(); ++i) same = now[i].sameAs(shown[i]);
    if (same) return false;

    markKept(now, shown, keptNew_);
    markKept(shown, now, keptOld_);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!keptNew_[i]) rects_.push_back(now[i].bounds);
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (!keptOld_[i]) rects_.push_back(shown[i].bounds);
    // Unchanged items that swapped places in the drawing order change what
    // covers what: draw the whole frame then.
    std::size_t a = 0, b = 0;
    while (true) {
        while (a < now.size() && !keptNew_[a]) ++a;
        while (b < shown.size() && !keptOld_[b]) ++b;
        if (a >= now.size() || b >= shown.size()) break;
        if (!now[a].sameAs(shown[b])) {
            all(width, height);
            return true;
        }
        ++a;
        ++b;
    }
    // Overlapping rectangles become one; too many or too large, the whole frame.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects_.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects_.size(); ++j)
                if (overlaps(rects_[i], rects_[j])) {
                    rects_[i] = unite(rects_[i], rects_[j]);
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
    std::erase_if(rects_, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    if (rects_.empty()) return true;  // only invisible changes; nothing to draw, but the list moved on
    long long total = 0;
    for (const SDL_Rect& r : rects_) total += area(r);
    const SDL_Rect whole{0, 0, width, height};
    if (rects_.size() > kMaxDirtyRects || double(total) > kMaxDirtyShare * double(area(whole))) all(width, height);
    return true;
}

}  // namespace sdl
