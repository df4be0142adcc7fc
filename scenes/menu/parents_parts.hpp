#pragma once
// Scene parts of the parents' pages (the progress screen, its sheets, the
// children page), shared by their sections. Positions are local to the parent.

#include <string>

#include "eng/object.hpp"
#include "menu/menu_sections.hpp"

namespace scenes::menu::parents {

inline constexpr float kFront = -0.5f;
inline constexpr eng::Vec3 kOnButton{0, 0, -0.1f};
inline constexpr eng::Vec2 kCornerButton{3.2f, 1.0f};
inline constexpr float kTopY = 4.3f;
inline constexpr eng::Color kInk{0.1f, 0.1f, 0.1f, 1};

// A plain sheet with a blue edge, behind the parents' pages.
void sheet(MenuScene& s, const std::string& name, eng::GameObject* parent, eng::Vec3 at, eng::Vec2 size);

eng::GameObject& text(MenuScene& s, std::string name, eng::GameObject* parent, eng::Vec3 at, float size,
                      eng::TextAnchor anchor = eng::TextAnchor::Center, bool bold = false);

// A button with its label as a child text; returns the button.
eng::GameObject& labelled(MenuScene& s, std::string name, eng::GameObject* parent, eng::Vec3 at, eng::Vec2 size,
                          float textSize, eng::GameObject** label, const std::string& fixed = {});

// A dialog's panel over a page ("<name>Tabla"), and behind it the page dimmed
// ("<name>Zatamnjenje"), which takes every tap that misses the dialog's
// buttons.
void dialogSheet(MenuScene& s, const std::string& name, eng::GameObject* dialog, eng::Vec2 size);

}  // namespace scenes::menu::parents
