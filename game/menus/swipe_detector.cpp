/*
 * Follows one touch from beginning to end and turns it into at most one page step. Began stores
 * the start point and time and arms couldBeSwipe, vertical drift disarms it, and Ended passes the
 * end point to touchEnded, which checks time and distance and picks the step. The level test for
 * presses comes after the touch handling and changes nothing but the feedback text.
 */
#include "menus/swipe_detector.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "eng/references.hpp"

namespace menus {

std::string_view directionName(SwipeDirection d) {
    switch (d) {
        case SwipeDirection::Left: return "Left";
        case SwipeDirection::Right: return "Right";
        case SwipeDirection::None: break;
    }
    return "None";
}

namespace {
constexpr float kStepRate = 3.0f;
}  // namespace

void SwipeDetector::start() { eng::logUnsetReferences(*this); }

void SwipeDetector::update() {
    eng::Engine& e = engine();
    const eng::InputState& in = e.input();
    if (!in.touches.empty()) {
        const eng::Touch& t = in.touches.front();
        switch (t.phase) {
            case eng::TouchPhase::Began:
                lastSwipe = SwipeDirection::None;
                lastSwipeTime = 0;
                couldBeSwipe = true;
                startPos = t.position;
                startTime = static_cast<float>(e.time().time);
                break;
            case eng::TouchPhase::Moved: {
                const float drift = std::fabs(t.position.y - startPos.y);
                // With the default 70, a touch begun at y 300 and now at 380 has drifted 80, so
                // the log says 10 outside. Coming back does not rearm it; the next Began does.
                if (drift > comfortZone) {
                    eng::logLine("Not a swipe. Swipe strayed " + std::to_string(static_cast<int>(drift)) +
                                 "px which is " + std::to_string(static_cast<int>(drift - comfortZone)) +
                                 "px outside the comfort zone.");
                    couldBeSwipe = false;
                }
                break;
            }
            case eng::TouchPhase::Ended:
                if (couldBeSwipe) touchEnded(t.position);
                break;
            case eng::TouchPhase::Stationary:
            case eng::TouchPhase::Canceled: break;
        }
    }
    if (in.pointerDown && couldBeSwipe) {
        const eng::GameObject* hit = e.raycast(in.pointer);
        for (std::size_t i = 0; hit && i < Nivoi.size(); ++i)
            if (Nivoi[i] == hit) {
                setText(" MB DOWN " + std::to_string(i) + " && !couldbeswipe");
                break;
            }
    }
}

void SwipeDetector::touchEnded(eng::Vec2 at) {
    eng::Engine& e = engine();
    const double now = e.time().time;
    const float dx = at.x - startPos.x;
    // Both limits are strict: with the defaults, a distance of 14 pixels or a time of 0.5 seconds
    // is not a swipe.
    if (!(now - startTime < maxSwipeTime && std::fabs(dx) > minSwipeDist)) return;
    const float x = HolderZaNivoi ? HolderZaNivoi->position().x : 0.0f;
    if (dx >= 0) {
        lastSwipe = SwipeDirection::Right;
        // Pages rest at 0, -20 and -40, and the tests allow half a unit. From -20 a right swipe
        // heads for 0 and a left one for -40. A swipe outwards from an outer page moves nothing,
        // yet it is still recorded and shown.
        if (x < -39.5f)
            PomeriLevo1();
        else if (x < -19.5f)
            PomeriLevo();
    } else {
        lastSwipe = SwipeDirection::Left;
        if (x > -0.5f)
            PomeriDesno();
        else if (x > -20.5f)
            PomeriDesno1();
    }
    lastSwipeTime = static_cast<float>(now);
    const std::string name(directionName(lastSwipe));
    eng::logLine("Found a swipe!  Direction: " + name);
    setText("S W I P E : " + name);
}

void SwipeDetector::PomeriLevo1() { step(-40, -20); }
void SwipeDetector::PomeriLevo() { step(-20, 0); }
void SwipeDetector::PomeriDesno() { step(0, -20); }
void SwipeDetector::PomeriDesno1() { step(-20, -40); }

// Counts from the named page, not from where the holder is. A frame of 0.02 s gives t = 0.06, so
// -20 towards 0 lands at -18.8. A frame of a third of a second or more reaches the neighbour, and
// the clamp stops it from overshooting.
void SwipeDetector::step(float from, float towards) {
    if (!HolderZaNivoi) return;
    const float t = std::clamp(kStepRate * engine().time().deltaTime, 0.0f, 1.0f);
    HolderZaNivoi->setPosition({from + (towards - from) * t, 0, 0});
}

void SwipeDetector::setText(const std::string& s) {
    if (tekst && tekst->text()) tekst->text()->text = s;
}

void SwipeDetector::describe(eng::FieldVisitor& v) {
    v.field("comfortZone", comfortZone);
    v.field("minSwipeDist", minSwipeDist);
    v.field("maxSwipeTime", maxSwipeTime);
    v.field("startTime", startTime);
    // startPos has no z, so it travels as a Vec3 and is copied back in case the visitor changed
    // it.
    eng::Vec3 pos{startPos.x, startPos.y, 0};
    v.field("startPos", pos);
    startPos = {pos.x, pos.y};
    v.field("couldBeSwipe", couldBeSwipe);
    v.field("tekst", tekst);
    v.field("HolderZaNivoi", HolderZaNivoi);
    v.field("Nivoi", Nivoi);
    std::string last(directionName(lastSwipe));
    v.field("lastSwipe", last);
    v.field("lastSwipeTime", lastSwipeTime);
}

}  // namespace menus
