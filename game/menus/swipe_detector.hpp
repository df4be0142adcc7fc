#pragma once
// Recognises a quick horizontal one-finger swipe on the touch screen and steps
// the level holder a fraction of the way towards the neighbouring page. It
// works on raw touches in screen pixels and does not coordinate with the level
// carousel, which pages the same holder by itself; the menu scene keeps it
// switched off (see the carousel section).

#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/math.hpp"
#include "eng/object.hpp"

namespace menus {

enum class SwipeDirection { None = 0, Left = 1, Right = 2 };

std::string_view directionName(SwipeDirection d);

class SwipeDetector : public eng::BehaviourOf<SwipeDetector> {
public:
    static constexpr std::string_view kClassName = "SwipeDetector";
    static constexpr int kLevels = 30;

    SwipeDetector() : Nivoi(kLevels) {}

    float comfortZone = 70;   // largest vertical drift in pixels
    float minSwipeDist = 14;  // horizontal distance in pixels a swipe must exceed
    float maxSwipeTime = 0.5f;
    float startTime = 0;
    eng::Vec2 startPos;
    bool couldBeSwipe = false;
    eng::GameObject* tekst = nullptr;  // feedback text
    eng::GameObject* HolderZaNivoi = nullptr;
    std::vector<eng::GameObject*> Nivoi;  // level buttons, index i is level i + 1
    SwipeDirection lastSwipe = SwipeDirection::None;
    float lastSwipeTime = 0;

    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    // One step each, from the page named first towards its neighbour.
    void PomeriLevo1();   // -40 -> -20
    void PomeriLevo();    // -20 -> 0
    void PomeriDesno();   // 0 -> -20
    void PomeriDesno1();  // -20 -> -40

private:
    void touchEnded(eng::Vec2 at);
    void step(float from, float towards);
    void setText(const std::string& s);
};

}  // namespace menus
