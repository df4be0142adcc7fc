#pragma once
// The defeat screen: it freezes the battle and offers restart and menu; the
// back key also leaves for the menu. Nothing about the lost level is stored.

#include <string_view>

#include "eng/object.hpp"

namespace results {

class YouLost : public eng::BehaviourOf<YouLost> {
public:
    static constexpr std::string_view kClassName = "YouLost";
    static constexpr int kMeni = 0;  // the menu scene

    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    eng::GameObject* DugmeMenu = nullptr;
    eng::GameObject* DugmeRestart = nullptr;

private:
    void toMenu();

    bool mirrored_ = false;  // the buttons' row stands right to left
};

}  // namespace results
