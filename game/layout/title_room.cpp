#include "layout/title_room.hpp"

#include <algorithm>

#include "eng/engine.hpp"

namespace layout {

float backgroundScale(int screenWidth, int screenHeight) {
    if (screenHeight <= 0) return 1.0f;
    return screenWidth / screenHeight >= 2 ? 1.21f : 1.0f;
}

TitlePlace titleOverTheBoard(float y, float size, float scale) {
    const float frameTop = kBoardFrameTop * scale;
    if (y - size / 2 >= frameTop) return {y, size};
    const float room = kScreenTop - frameTop;
    return {(frameTop + kScreenTop) / 2, std::min(size, room * 0.9f)};
}

void TitleOverTheBoard::onEnable() {
    eng::GameObject& o = gameObject();
    eng::TextMesh* t = o.text();
    if (!t) return;
    if (!known_) {
        known_ = true;
        y_ = o.position().y;
        size_ = t->characterSize;
    }
    const eng::Engine& e = engine();
    const TitlePlace p = titleOverTheBoard(y_, size_, backgroundScale(e.screenWidth(), e.screenHeight()));
    const eng::Vec3 at = o.position();
    o.setPosition({at.x, p.y, at.z});
    t->characterSize = p.size;
}

}  // namespace layout
