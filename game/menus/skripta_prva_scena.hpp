#pragma once
// The main menu: writes the first-run defaults, opens the level carousel, a
// practice session and the settings screen (and, as the game starts with two
// or more children, the "who is playing?" screen), quits on the back key, and owns the loading overlay
// that the advert plug-in's ProverioInterstitial message acts on.

#include <string>
#include <string_view>

#include "eng/behaviour.hpp"
#include "eng/object.hpp"

namespace children {
class ChildPrefs;
}

namespace menus {

class SkriptaPrvaScena : public eng::BehaviourOf<SkriptaPrvaScena> {
public:
    static constexpr std::string_view kClassName = "SkriptaPrvaScena";

    eng::GameObject* DugmePlay = nullptr;
    eng::GameObject* DugmeSettings = nullptr;
    eng::GameObject* DugmePractice = nullptr;  // a practice session for the child playing
    eng::GameObject* Settings = nullptr;  // the settings screen
    eng::GameObject* SwipeObj = nullptr;  // carries SwipeSkripta
    eng::GameObject* Nivoi = nullptr;     // the level-selection view
    // A press began while this screen was running and is not released yet.
    bool pritiso = false;
    eng::GameObject* Loader = nullptr;  // the loading overlay
    eng::GameObject* spinner = nullptr;
    eng::GameObject* ContinueDugme = nullptr;
    // The "who is playing?" screen, where the game starts with two or more
    // children.
    eng::GameObject* WhoIsPlaying = nullptr;
    // The children on the device; null: a plain store, one child.
    const children::ChildPrefs* childList = nullptr;

    void start() override;
    void update() override;
    bool receive(std::string_view name, const eng::MessageArg& arg) override;
    void describe(eng::FieldVisitor& v) override;

    // "ima": an advert is ready, so the spinner gives way to Continue; any
    // other report closes the overlay.
    void ProverioInterstitial(const std::string& s);
    // Hooks of the advert plug-in's menu entries; the game has nothing to do
    // for them.
    void Reklame() {}
    void PrivacyPolicy() {}
    void MoreApps() {}

private:
    void writeFirstRunDefaults();
};

}  // namespace menus
