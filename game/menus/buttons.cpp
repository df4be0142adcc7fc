#include "menus/buttons.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace menus {

namespace {

bool namesButton(std::string_view field) {
    if (field == "DontWatch") return true;  // the watch-video offer's second button
    std::string lower(field);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("dugme") != std::string::npos;
}

std::optional<eng::Key> shortcutOf(std::string_view field) {
    if (field == "rez1dugme") return eng::Key::Digit1;
    if (field == "rez2dugme") return eng::Key::Digit2;
    if (field == "rez3dugme") return eng::Key::Digit3;
    return std::nullopt;
}

// The progress screen's grid: the arrow keys move its chosen cell.
bool keepsArrows(std::string_view field) { return field == "DugmeMreza"; }

class ButtonFields final : public eng::FieldVisitor {
public:
    explicit ButtonFields(std::vector<eng::FocusButton>& out) : out_(out) {}
    using eng::FieldVisitor::field;
    void field(std::string_view name, eng::GameObject*& v) override {
        if (v && namesButton(name)) add(v, shortcutOf(name), keepsArrows(name));
    }
    void field(std::string_view name, std::vector<eng::GameObject*>& v) override {
        if (name != "nivoi" && !namesButton(name)) return;
        for (eng::GameObject* o : v)
            if (o) add(o, std::nullopt);
    }

private:
    void add(eng::GameObject* o, std::optional<eng::Key> key, bool arrows = false) {
        auto it = std::find_if(out_.begin(), out_.end(), [o](const eng::FocusButton& b) { return b.object == o; });
        if (it == out_.end())
            out_.push_back({o, key, arrows});
        else if (key)
            it->shortcut = key;
    }
    std::vector<eng::FocusButton>& out_;
};

// The audio behaviours name the sound and music switches of the settings
// screen and of the pause dialog, which those screens list as their own; they
// would only put the switches ahead of their screen's first button.
bool repeatsAnotherScreen(std::string_view className) {
    return className == "SkriptaZaZvuke" || className == "SkriptaZaZvukeGlavna";
}

}  // namespace

void findButtons(const eng::Scene& scene, std::vector<eng::FocusButton>& out) {
    ButtonFields fields(out);
    scene.forEach([&](eng::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& b : o.behaviours())
            if (!b->removed() && b->enabled && !repeatsAnotherScreen(b->className())) b->describe(fields);
    });
}

}  // namespace menus
