/*
 * Makes the sprites, tap targets and loader labels that the menu's sections are put together from.
 * A button is a sprite first and then gets a collider, so both are placed and drawn alike.
 */
#include <string>

#include "eng/object.hpp"
#include "hit_area.hpp"
#include "menu/menu_sections.hpp"

namespace scenes::menu {

namespace {
constexpr float kColliderDepth = 0.2f;
}  // namespace

eng::GameObject& sprite(MenuScene& s, std::string name, eng::GameObject* parent, eng::Vec3 at, eng::Vec2 size,
                        std::string texture) {
    eng::GameObject& o = s.scene.create(std::move(name), parent);
    o.setLocalPosition(at);
    eng::SpriteRenderer& r = o.addRenderer();
    r.texture = std::move(texture);
    r.size = size;
    return o;
}

eng::GameObject& button(MenuScene& s, std::string name, eng::GameObject* parent, eng::Vec3 at, eng::Vec2 size,
                        std::string texture) {
    eng::GameObject& o = sprite(s, std::move(name), parent, at, size, std::move(texture));
    o.addCollider().size = hitArea(size, kColliderDepth);
    return o;
}

eng::GameObject& slotText(MenuScene& s, std::size_t slot, eng::GameObject& parent, eng::Vec3 at, float size,
                          bool bold) {
    eng::GameObject& o = s.scene.create("Tekstovi" + std::to_string(slot + 1), &parent);
    o.setLocalPosition(at);
    eng::TextMesh& t = o.addText();
    t.characterSize = size;
    t.bold = bold;
    // at() throws for a slot past the array's 19 entries, so a new slot needs a longer array
    // first. Slot 17 is the object named "Tekstovi18".
    s.Tekstovi.at(slot) = &o;
    return o;
}

}  // namespace scenes::menu
