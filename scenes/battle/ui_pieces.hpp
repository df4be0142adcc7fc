#pragma once
// Small builders for the flat pieces of dialogs and result screens: pictures,
// buttons that a ray can hit, and 3D texts. Positions are local to the parent;
// a smaller z is nearer the camera.

#include <string>

#include "eng/scene.hpp"
#include "hit_area.hpp"

namespace scenes::battle::ui {

inline eng::GameObject& picture(eng::Scene& scene, std::string name, eng::GameObject* parent, eng::Vec3 at,
                                std::string texture, eng::Vec2 size) {
    eng::GameObject& o = scene.create(std::move(name), parent);
    o.setLocalPosition(at);
    auto& r = o.addRenderer();
    r.texture = std::move(texture);
    r.size = size;
    return o;
}

// A picture with a collider of its size (grown to the smallest hit area where
// the picture is smaller), so that taps find it. Panels get one too: they stop
// taps from reaching the battlefield behind them.
inline eng::GameObject& button(eng::Scene& scene, std::string name, eng::GameObject* parent, eng::Vec3 at,
                               std::string texture, eng::Vec2 size) {
    eng::GameObject& o = picture(scene, std::move(name), parent, at, std::move(texture), size);
    o.addCollider().size = hitArea(size, 0.1f);
    return o;
}

inline eng::GameObject& label(eng::Scene& scene, std::string name, eng::GameObject* parent, eng::Vec3 at,
                              std::string text, float characterSize) {
    eng::GameObject& o = scene.create(std::move(name), parent);
    o.setLocalPosition(at);
    auto& t = o.addText();
    t.text = std::move(text);
    t.characterSize = characterSize;
    return o;
}

// The name of the battle text loader's slot: its array's element, 1-based.
inline std::string tekstovi(int slot) { return "Tekstovi" + std::to_string(slot + 1); }

}  // namespace scenes::battle::ui
