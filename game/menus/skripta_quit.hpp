#pragma once
// The quit dialog: yes leaves the level for the menu, no goes back to the
// pause dialog, the back key ends the application.

#include <string_view>

#include "eng/behaviour.hpp"

namespace menus {

class SkriptaQuit : public eng::BehaviourOf<SkriptaQuit> {
public:
    static constexpr std::string_view kClassName = "SkriptaQuit";

    // Scene references.
    eng::GameObject* HolderPauza = nullptr;
    eng::GameObject* DugmeYes = nullptr;
    eng::GameObject* DugmeNo = nullptr;
    eng::GameObject* AreYouSure = nullptr;  // the question; its text is the text loader's

    void update() override;
    void describe(eng::FieldVisitor& v) override;
};

}  // namespace menus
