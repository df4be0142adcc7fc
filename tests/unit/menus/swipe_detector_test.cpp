// The swipe detector on a small scene of its own: a holder, two level buttons
// and the feedback text, driven by raw touches in screen pixels.

#include "menus/swipe_detector.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/engine.hpp"
#include "eng/log.hpp"

namespace menus {
namespace {

using eng::TouchPhase;

// Each test gets a fresh engine and scene. The raw pointers refer to objects owned by the scene,
// so they are valid only after the constructor has loaded it and while engine lives.
class SwipeDetectorTest : public ::testing::Test {
protected:
    SwipeDetectorTest() : engine(prefs) {
        eng::setLogToStderr(false);
        // Runs during the load and fills the fixture's pointers through this; until then holder
        // and detector are null.
        engine.registerScene(0, [this](eng::Scene& scene) {
            holder = &scene.create("Holder");
            holder->setPosition({0, -1.32f, 0});
            eng::GameObject& obj = scene.create("SwipeDetector");
            detector = &obj.addBehaviour<SwipeDetector>();
            detector->HolderZaNivoi = holder;
            eng::GameObject& text = scene.create("tekst", &obj);
            text.addText();
            detector->tekst = &text;
            for (int i = 0; i < 2; ++i) {
                // The levels are children of the holder, so they move along with it. Their
                // colliders are 2 units wide and their centres 3 apart, which leaves a gap between
                // them and makes each touch hit at most one.
                eng::GameObject& b = scene.create("nivoi" + std::to_string(i + 1), holder);
                b.setLocalPosition({-3.0f + 3.0f * i, 2.0f, 0});
                b.addCollider().size = {2, 2, 0.2f};
                levels.push_back(&b);
                detector->Nivoi[i] = &b;
            }
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
        // One frame without touches lets the scene start up; taking the log lines afterwards
        // throws away what the start wrote, so tests see only their own messages.
        frame({});
        eng::takeLogLines();
    }
    ~SwipeDetectorTest() override { eng::setLogToStderr(true); }

    // Advances the engine by one frame with exactly these touches; an empty list means no finger
    // is down.
    void frame(std::vector<eng::Touch> touches) {
        eng::FrameInput f;
        f.input.touches = std::move(touches);
        engine.frame(f);
    }
    // The finger's id stays 0, so successive calls describe one continuing touch.
    void touch(TouchPhase phase, eng::Vec2 at) { frame({eng::Touch{0, phase, at}}); }

    // One finger from `from`, moving in `frames` frames to `to`, with a vertical
    // detour of `drift` pixels halfway.
    void stroke(eng::Vec2 from, eng::Vec2 to, int frames, float drift = 0) {
        // The begin, the moves and the end lie `frames` frame steps apart in total: 27 frames at
        // 60 a second make a stroke of 0.45 s.
        touch(TouchPhase::Began, from);
        for (int i = 1; i < frames; ++i) {
            const float f = static_cast<float>(i) / frames;
            eng::Vec2 at{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
            // Only this one sample leaves the line, and the finger is back on it for the end. The
            // detector must therefore notice the drift while the finger moves, not by comparing
            // start and end. With 10 frames it is the sample at i = 5.
            if (i == frames / 2) at.y = from.y + drift;
            touch(TouchPhase::Moved, at);
        }
        touch(TouchPhase::Ended, to);
    }
    // Also puts y back to -1.32, because a recognised swipe can change the holder's height.
    void placeHolder(float x) { holder->setPosition({x, -1.32f, 0}); }
    std::string text() const { return detector->tekst->text()->text; }

    eng::MemoryPrefs prefs;
    eng::Engine engine;
    eng::GameObject* holder = nullptr;
    SwipeDetector* detector = nullptr;
    std::vector<eng::GameObject*> levels;
};

// The cases sit on both sides of each limit: a stroke must travel more than 14 pixels and may
// drift up to 70 pixels either way, 70 included. The slow case travels 600 pixels, so only its
// duration can rule it out.
TEST_F(SwipeDetectorTest, ASwipeIsQuickFarEnoughAndStaysInTheComfortZone) {
    struct Case {
        const char* what;
        int frames;  // at 60 a second
        float dx, drift;
        SwipeDirection expected;
    };
    const std::vector<Case> cases = {
        {"0.45 s", 27, 600, 0, SwipeDirection::Right},
        {"0.6 s, however long", 36, 600, 0, SwipeDirection::None},
        {"exactly 14 px", 6, 14, 0, SwipeDirection::None},
        {"15 px", 6, 15, 0, SwipeDirection::Right},
        {"15 px leftwards", 6, -15, 0, SwipeDirection::Left},
        {"70 px drift", 10, 200, 70, SwipeDirection::Right},
        {"71 px drift", 10, 200, 71, SwipeDirection::None},
        {"71 px drift upwards", 10, -200, -71, SwipeDirection::None},
    };
    for (const Case& c : cases) {
        // The middle page has a neighbour on both sides, so a swipe in either direction moves the
        // holder and an unchanged x means that nothing was recognised.
        placeHolder(-20);
        stroke({800, 500}, {800 + c.dx, 500}, c.frames, c.drift);
        EXPECT_EQ(detector->lastSwipe, c.expected) << c.what;
        const bool moved = holder->position().x != -20;
        EXPECT_EQ(moved, c.expected != SwipeDirection::None) << c.what;
    }
}

TEST_F(SwipeDetectorTest, ReportsStraysAndSwipesInTheLogAndOnItsText) {
    // Both numbers in the message are cut to whole pixels: a drift of 71.6 is reported as 71, and
    // its excess of 1.6 as 1.
    stroke({800, 500}, {1000, 500}, 10, 71.6f);
    EXPECT_EQ(eng::takeLogLines(),
              std::vector<std::string>{"Not a swipe. Swipe strayed 71px which is 1px outside the comfort zone."});
    EXPECT_FALSE(detector->couldBeSwipe);

    stroke({800, 500}, {700, 500}, 10);
    EXPECT_EQ(eng::takeLogLines(), std::vector<std::string>{"Found a swipe!  Direction: Left"});
    EXPECT_EQ(text(), "S W I P E : Left");
    EXPECT_TRUE(detector->couldBeSwipe);  // until the next touch begins or strays
    // The stroke's last frame is the one that recognised the swipe, so the engine's clock still
    // shows that moment.
    EXPECT_NEAR(detector->lastSwipeTime, engine.time().time, 1e-4);
}

// One swipe gives a single step of 0.05 * 20 = 1 unit, not the whole way to the next page. The
// step is measured from the page's own position, whose y is 0, so the holder's -1.32 is lost. From
// -39.6 the result is -40 + 1 = -39.
TEST_F(SwipeDetectorTest, EachSwipeMovesTheHolderOneFrameStepTowardsTheNeighbouringPage) {
    // At 60 frames a second a step is 3 x 1/60 = 0.05 of the 20 units.
    struct Case {
        float x;
        float dx;
        eng::Vec3 expected;
    };
    const std::vector<Case> cases = {
        {0, 300, {0, -1.32f, 0}},       // right on page 1: recognised, nothing moves
        {-40, -300, {-40, -1.32f, 0}},  // left on page 3: same
        {0, -300, {-1, 0, 0}},
        {-20, -300, {-21, 0, 0}},
        {-20, 300, {-19, 0, 0}},
        {-40, 300, {-39, 0, 0}},
        // The step starts from the page, not from where the holder is.
        {-39.6f, 300, {-39, 0, 0}},
        {-19.6f, 300, {-19, 0, 0}},
    };
    for (const Case& c : cases) {
        // Needed for every case, as the previous swipe may have left the holder at another x and
        // at y 0.
        placeHolder(c.x);
        stroke({800, 500}, {800 + c.dx, 500}, 5);
        // Tells a recognised swipe at an outer page, where the holder stays put, from a stroke
        // that was ignored.
        EXPECT_NE(detector->lastSwipe, SwipeDirection::None);
        const eng::Vec3 p = holder->position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << "from " << c.x << " dx " << c.dx;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << "from " << c.x << " dx " << c.dx;
        EXPECT_FLOAT_EQ(p.z, c.expected.z);
    }
}

TEST_F(SwipeDetectorTest, ATouchBeginningOnALevelNamesItsIndex) {
    // Touches are given in pixels, so the level's centre is converted through the camera. It lies
    // at (0, 0.68, 0), the holder's -1.32 plus the local 2.
    const eng::Vec2 second = engine.worldToScreen(levels[1]->position());
    touch(TouchPhase::Began, second);
    EXPECT_EQ(text(), " MB DOWN 1 && !couldbeswipe");
    // Lifts the finger so that the next touch starts a new stroke.
    touch(TouchPhase::Ended, second);

    // A touch that strays drops the candidate: a pointer press then names nothing.
    detector->tekst->text()->text = "";
    touch(TouchPhase::Began, {100, 100});
    // A vertical move of 200 pixels is far beyond the comfort zone of 70.
    touch(TouchPhase::Moved, {100, 300});
    eng::InputState in;
    // This frame has a pointer press and no touches, aimed at a level that does have a collider.
    // The text stays empty because the candidate was dropped, not because the press missed.
    in.pointerDown = in.pointerHeld = true;
    in.pointer = engine.worldToScreen(levels[0]->position());
    eng::FrameInput f;
    f.input = in;
    engine.frame(f);
    EXPECT_EQ(text(), "");
}

}  // namespace
}  // namespace menus
