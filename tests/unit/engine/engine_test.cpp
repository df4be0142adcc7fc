// The engine's semantics that every behaviour relies on: the order of hooks,
// sequences and their clocks, messages, activation, finding, scene loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "eng/engine.hpp"
#include "eng/log.hpp"

using namespace eng;

namespace {

// Global because the hooks and sequences below have no way to reach the fixture. The EngineTest
// constructor points it at its own log, and trace() writes through it without a check, so a
// fixture must exist before a behaviour runs.
std::vector<std::string>* g_trace = nullptr;
void trace(std::string s) { g_trace->push_back(std::move(s)); }

// Records every hook it receives, tagged with its object's name.
class Probe : public BehaviourOf<Probe> {
public:
    static constexpr std::string_view kClassName = "Probe";
    void onEnable() override { trace("enable " + gameObject().name()); }
    void onDisable() override { trace("disable " + gameObject().name()); }
    void start() override { trace("start " + gameObject().name()); }
    void update() override { trace("update " + gameObject().name()); }
    void onOverlay(Overlay&) override { trace("overlay " + gameObject().name()); }
    void onCollisionEnter(GameObject& o) override { trace("hit " + gameObject().name() + "/" + o.name()); }
    void onApplicationPause(bool p) override { trace(std::string("pause ") + (p ? "on" : "off")); }
    // The table is static and shared by the probes, so its handlers are given the probe as an
    // argument and capture nothing. The result says whether the name was found; engine.send passes
    // that on to its caller.
    bool receive(std::string_view name, const MessageArg& arg) override {
        static const MessageEntry<Probe> table[] = {
            {"Ping", [](Probe& p, const MessageArg&) { trace("ping " + p.gameObject().name()); }},
            {"Say", [](Probe&, const MessageArg& a) { trace("say " + messageText(a)); }},
        };
        return dispatchMessage(*this, table, name, arg);
    }
    // Names the two fields whose copies the instantiate test checks: a plain value, and an object
    // pointer that may have to be redirected to the copy.
    void describe(FieldVisitor& v) override {
        v.field("count", count);
        v.field("buddy", buddy);
    }
    int count = 0;
    GameObject* buddy = nullptr;
};

// A behaviour whose sequence waits on each clock in turn.
class Waiter : public BehaviourOf<Waiter> {
public:
    static constexpr std::string_view kClassName = "Waiter";
    // Calling run only makes the Sequence; the body starts in startSequence and goes as far as its
    // first wait. Each trace line therefore shows when one clock let it go on: scaled game time,
    // the next frame, then a fixed step.
    Sequence run(double secs) {
        trace("step1");
        co_await waitSeconds(secs);
        trace("step2");
        co_await waitFrame();
        trace("step3");
        co_await waitFixedStep();
        trace("step4");
    }
    // Waits on real frame time, so it goes on while a time scale of 0 holds run() at its first
    // wait.
    Sequence unscaled(double secs) {
        co_await waitUnscaled(secs);
        trace("unscaled done");
    }
};

class Loader : public BehaviourOf<Loader> {
public:
    static constexpr std::string_view kClassName = "Loader";
    void update() override {
        // The trace after the call shows that loadScene comes back at once and this update runs to
        // its end. The scene it asks for has no Loader, so the asking stops with the switch.
        engine().loadScene(1);
        trace("asked");
    }
};

class Tap : public BehaviourOf<Tap> {
public:
    static constexpr std::string_view kClassName = "Tap";
    // Reads the engine's combined pointer state, not the touch list, so the test sees whether a
    // touch's phases become one press and one release.
    void update() override {
        auto& in = engine().input();
        if (in.pointerDown) trace("down");
        if (in.pointerUp) trace("up");
    }
};

struct EngineTest : ::testing::Test {
    // Taking the log lines and dropping them clears what earlier tests left, so a test that
    // searches the log finds its own lines.
    EngineTest() {
        g_trace = &log;
        setLogToStderr(false);
        takeLogLines();
    }
    ~EngineTest() override { setLogToStderr(true); }

    // Applies the load at once, without a frame. Objects are then enabled but have not started,
    // which is why many tests call frame() before they act. Another index leaves room for a second
    // scene next to the first.
    void build(SceneFactory f, int index = 0) {
        engine.registerScene(index, std::move(f));
        engine.loadScene(index);
        engine.applyPendingLoad();
    }
    // The time step is passed in and no real clock is read, so tests can count frames: 30 of the
    // default ones make 0.5 s.
    void frame(double dt = 1.0 / 60.0, InputState in = {}) {
        FrameInput fi;
        fi.dt = dt;
        fi.input = in;
        engine.frame(fi);
    }
    // Has to come before the engine, whose constructor takes it; members are initialised in the
    // order they are declared.
    MemoryPrefs prefs;
    Engine engine{prefs};
    std::vector<std::string> log;
};

// B is a child of A and C starts inactive, so the log shows tree order and the hooks that sleeping
// objects miss. Each phase finishes for both objects before the next one begins: both starts, then
// both updates, then both overlays.
TEST_F(EngineTest, HooksRunInFrameOrder) {
    build([](Scene& s) {
        auto& a = s.create("A");
        a.addBehaviour<Probe>();
        auto& b = s.create("B", &a);
        b.addBehaviour<Probe>();
        auto& c = s.create("C");
        c.setActive(false);
        c.addBehaviour<Probe>();
    });
    // Loading wakes active objects in scene order; inactive ones stay asleep.
    EXPECT_EQ(log, (std::vector<std::string>{"enable A", "enable B"}));
    log.clear();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "start B", "update A", "update B", "overlay A",
                                             "overlay B"}));
    log.clear();
    frame();
    // start is missing here because it runs once for a behaviour, before its first update.
    EXPECT_EQ(log, (std::vector<std::string>{"update A", "update B", "overlay A", "overlay B"}));

    // Activation runs onEnable inside the call; start comes before the next update.
    log.clear();
    engine.currentScene()->findAll("C")[0]->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"enable C"}));
    frame();
    // Entry 0 is still "enable C" from the activation. C's start comes before the update of A,
    // although A stands earlier in the scene.
    EXPECT_EQ(log[1], "start C");
    EXPECT_EQ(log[2], "update A");
}

TEST_F(EngineTest, DeactivatingAParentSilencesItsChildren) {
    build([](Scene& s) {
        auto& a = s.create("A");
        s.create("B", &a).addBehaviour<Probe>();
    });
    frame();
    log.clear();
    // The probe sits on the child, so its "disable" entry proves that the switch travels down the
    // tree within the call.
    engine.currentScene()->findAll("A")[0]->setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"disable B"}));
    frame();
    // Still the one entry: a frame brings B no update and no overlay.
    EXPECT_EQ(log.size(), 1u);
    // findAll is needed, since find skips inactive objects. B's own flag stays on, so it would
    // wake together with its parent.
    EXPECT_FALSE(engine.currentScene()->findAll("B")[0]->activeInHierarchy());
    EXPECT_TRUE(engine.currentScene()->findAll("B")[0]->activeSelf());
}

// The first frame gets W started before the sequence begins, so the counting starts from a settled
// clock.
TEST_F(EngineTest, SequenceFirstStepRunsInsideStartAndLaterStepsOnTheirClocks) {
    Waiter* w = nullptr;
    build([&](Scene& s) { w = &s.create("W").addBehaviour<Waiter>(); });
    frame();
    w->startSequence(w->run(0.5));
    EXPECT_EQ(log, (std::vector<std::string>{"step1"}));
    // 0.5 s at 60 frames a second: the 30th frame is the first whose time reaches it.
    for (int i = 0; i < 29; ++i) frame();
    // 29 frames make 0.483 s, just short of the wait.
    EXPECT_EQ(log.size(), 1u);
    frame();
    EXPECT_EQ(log.back(), "step2");
    frame();
    EXPECT_EQ(log.back(), "step3");
    // The fixed step of 0.02 s comes on a later frame.
    frame();
    // A frame of 1/60 s is shorter than the fixed step, so one frame can pass without a step. Two
    // frames, 0.033 s, must contain one.
    frame();
    EXPECT_EQ(log.back(), "step4");
    // A sequence that has run to its end is dropped from the engine's count.
    EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(EngineTest, TimeScaleZeroHoldsScaledWaitsButNotUnscaledOnes) {
    Waiter* w = nullptr;
    build([&](Scene& s) { w = &s.create("W").addBehaviour<Waiter>(); });
    frame();
    w->startSequence(w->run(0.1));
    w->startSequence(w->unscaled(0.1));
    engine.setTimeScale(0);
    for (int i = 0; i < 120; ++i) frame();
    // 120 frames are 2 s of real time, twenty times the wait, yet the scaled sequence has not
    // moved past its first step.
    EXPECT_EQ(log, (std::vector<std::string>{"step1", "unscaled done"}));
    // Game time still holds the single frame that ran before the scale was set to 0.
    EXPECT_DOUBLE_EQ(engine.time().time, 1.0 / 60.0);
    engine.setTimeScale(1);
    // Six frames give the 0.1 s that the scaled wait still needs in full, as none of it passed
    // during the pause.
    for (int i = 0; i < 6; ++i) frame();
    // Counted, not compared with the last entry, because later steps of the same sequence may have
    // been logged by then.
    EXPECT_EQ(std::count(log.begin(), log.end(), "step2"), 1);
}

TEST_F(EngineTest, DeactivationAndSceneLoadEndSequences) {
    Waiter* w = nullptr;
    // The engine keeps this factory and runs it again for the loadScene(0) below, so w, captured
    // by reference, must still be in scope then. That second run also points w at the new scene's
    // Waiter.
    build([&](Scene& s) { w = &s.create("W").addBehaviour<Waiter>(); });
    frame();
    w->startSequence(w->run(0.1));
    // Off and on again without a frame between: deactivation ends the sequence for good, and
    // waking the object does not resume it. The 30 frames that follow are 0.5 s, far longer than
    // the wait of 0.1 s.
    w->gameObject().setActive(false);
    w->gameObject().setActive(true);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(log, (std::vector<std::string>{"step1"}));

    w->startSequence(w->run(0.1));
    EXPECT_EQ(engine.runningSequences(), 1u);
    engine.loadScene(0);
    EXPECT_EQ(engine.runningSequences(), 1u);  // the load waits for the end of the frame
    frame();
    // The old scene's sequence went with it when the load took effect at the end of that frame.
    EXPECT_EQ(engine.runningSequences(), 0u);

    // A sequence cannot start on an inactive object.
    Waiter* w2 = engine.currentScene()->findAll("W")[0]->getBehaviour<Waiter>();
    w2->gameObject().setActive(false);
    log.clear();
    // Not even "step1" is logged, so startSequence refuses before it runs any of the body.
    w2->startSequence(w2->run(0.1));
    EXPECT_TRUE(log.empty());
}

// send returns true when an active target has a handler for the name. An unknown name, an inactive
// target and a null target each give false, and the unknown name also leaves a line in the log.
TEST_F(EngineTest, MessagesReachActiveTargetsOnly) {
    build([](Scene& s) {
        s.create("A").addBehaviour<Probe>();
        auto& b = s.create("B");
        b.addBehaviour<Probe>();
        b.setActive(false);
    });
    log.clear();
    struct Case {
        const char* target;
        const char* msg;
        MessageArg arg;
        bool handled;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {"A", "Ping", {}, true, {"ping A"}},
        {"A", "Say", std::string("hi"), true, {"say hi"}},
        {"A", "Unknown", {}, false, {}},
        {"B", "Ping", {}, false, {}},
    };
    for (const auto& c : cases) {
        log.clear();
        // find would give null for the inactive B, and the case would then test the null target
        // instead.
        GameObject* t = engine.currentScene()->findAll(c.target)[0];
        EXPECT_EQ(engine.send(t, c.msg, c.arg), c.handled) << c.target << " " << c.msg;
        EXPECT_EQ(log, c.trace) << c.target << " " << c.msg;
    }
    EXPECT_FALSE(engine.send(nullptr, "Ping"));
    auto lines = takeLogLines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](auto& l) { return l.find("Unknown") != std::string::npos; }),
              lines.end());
}

// The two X objects are hidden in different ways: the first is active itself but lies under an
// inactive holder, the second is switched off itself. find must skip both, while findAll counts
// both.
TEST_F(EngineTest, FindByNameSeesOnlyActiveObjects) {
    build([](Scene& s) {
        auto& holder = s.create("Holder");
        holder.setActive(false);
        s.create("X", &holder);
        s.create("X").setActive(false);
        s.create("Y");
    });
    EXPECT_EQ(engine.find("X"), nullptr);
    EXPECT_NE(engine.find("Y"), nullptr);
    EXPECT_EQ(engine.currentScene()->findAll("X").size(), 2u);
    engine.currentScene()->findAll("Holder")[0]->setActive(true);
    ASSERT_NE(engine.find("X"), nullptr);
    // The path tells which X was found: waking the holder wakes its child, but not the X that was
    // switched off on its own.
    EXPECT_EQ(engine.find("X")->path(), "Holder/X");
}

TEST_F(EngineTest, SceneLoadTakesEffectAtTheEndOfTheFrame) {
    // Registered before the first frame, because the Loader asks for scene 1 in its first update
    // and an unregistered index is refused.
    engine.registerScene(1, [](Scene& s) { s.create("Second").addBehaviour<Probe>(); });
    build([](Scene& s) {
        s.create("First").addBehaviour<Loader>();
        s.create("Later").addBehaviour<Probe>();
    });
    frame();
    // The rest of the frame still runs on the old scene.
    EXPECT_EQ(engine.sceneIndex(), 1);
    auto asked = std::find(log.begin(), log.end(), "asked");
    ASSERT_NE(asked, log.end());
    // The object after the Loader still gets its update, so the request does not cut the frame
    // short.
    EXPECT_EQ(*(asked + 1), "update Later");
    // The last entry comes from the new scene, whose objects are enabled as part of the switch.
    EXPECT_EQ(log.back(), "enable Second");
    // Unknown scene indexes are refused with a log line.
    engine.loadScene(7);
    EXPECT_FALSE(engine.loadPending());
}

TEST_F(EngineTest, InstantiateCopiesBehavioursChildrenAndRemapsInnerReferences) {
    GameObject* tmpl = nullptr;
    GameObject* outside = nullptr;
    build([&](Scene& s) {
        auto& box = s.create("Templates");
        // An inactive holder keeps the template asleep while its own flag stays on. A copy made
        // outside the holder is therefore active straight away.
        box.setActive(false);
        tmpl = &s.create("Zombie", &box);
        tmpl->setLocalPosition({3, -1, 2});
        auto& kid = s.create("Model", tmpl);
        auto& p = tmpl->addBehaviour<Probe>();
        outside = &s.create("Hero");
        // This pointer leads inside the template and the one on Model2 leads outside it. The copy
        // must redirect the first and keep the second.
        p.buddy = &kid;
        p.count = 5;
        s.create("Model2", tmpl).addBehaviour<Probe>().buddy = outside;
    });
    frame();
    log.clear();
    GameObject& copy = engine.instantiate(*tmpl);
    // The hooks run inside instantiate, before any frame. Model has no behaviour and so leaves no
    // entry.
    EXPECT_EQ(log, (std::vector<std::string>{"enable Zombie", "enable Model2"}));
    EXPECT_EQ(copy.name(), "Zombie");
    EXPECT_EQ(copy.position(), (Vec3{3, -1, 2}));
    ASSERT_EQ(copy.childCount(), 2u);
    auto* p = copy.getBehaviour<Probe>();
    EXPECT_EQ(p->count, 5);
    // Comparing with the copy's own child 0 also relies on children keeping their order when
    // copied.
    EXPECT_EQ(p->buddy, copy.child(0));              // inner reference follows the copy
    EXPECT_EQ(copy.child(1)->getBehaviour<Probe>()->buddy, outside);  // outer one stays
    EXPECT_FALSE(tmpl->activeInHierarchy());

    // The overload with a position replaces the template's place, (3, -1, 2), with the one given.
    GameObject& placed = engine.instantiate(*tmpl, Vec3{9, 0, 0});
    EXPECT_EQ(placed.position(), (Vec3{9, 0, 0}));
}

// The local position is worked out anew so that the world position holds: (10, -1) under a parent
// at (2, 1) becomes (8, -2). Moving the parent by -3 then carries the child to x = 7, and leaving
// the parent keeps it there.
TEST_F(EngineTest, ReparentingKeepsWorldPositionAndTranslateMovesChildren) {
    build([](Scene& s) {
        auto& parent = s.create("Parent");
        parent.setLocalPosition({2, 1, 0});
        auto& z = s.create("Z");
        z.setLocalPosition({10, -1, 0});
    });
    auto* parent = engine.currentScene()->findAll("Parent")[0];
    auto* z = engine.currentScene()->findAll("Z")[0];
    z->setParent(parent);
    EXPECT_EQ(z->position(), (Vec3{10, -1, 0}));
    EXPECT_EQ(z->localPosition(), (Vec3{8, -2, 0}));
    parent->translate({-3, 0, 0});
    EXPECT_EQ(z->position(), (Vec3{7, -1, 0}));
    z->setParent(nullptr);
    EXPECT_EQ(z->position(), (Vec3{7, -1, 0}));
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(EngineTest, DestroyAfterADelayUsesGameTime) {
    build([](Scene& s) { s.create("Spark").addBehaviour<Probe>(); });
    frame();
    // Only marks the object for later: after 29 frames, 0.483 s, it is still found, and the 30th
    // frame removes it.
    engine.destroy(*engine.find("Spark"), 0.5f);
    for (int i = 0; i < 29; ++i) frame();
    EXPECT_NE(engine.find("Spark"), nullptr);
    frame();
    EXPECT_EQ(engine.find("Spark"), nullptr);
    // find also misses objects that are merely inactive, so findAll is what shows that the object
    // has left the scene.
    EXPECT_TRUE(engine.currentScene()->findAll("Spark").empty());
}

// Off and Hidden stand nearer to the camera than Near, so if either were not skipped it would come
// first in the hits.
TEST_F(EngineTest, RaycastFindsNearestEnabledColliderOfActiveObjects) {
    build([](Scene& s) {
        auto box = [&](const char* n, Vec3 p) -> GameObject& {
            auto& o = s.create(n);
            o.setLocalPosition(p);
            // The box is 0.2 deep, so its front face lies 0.1 before the object's position;
            // distances are measured to that face.
            o.addCollider().size = {2, 2, 0.2f};
            return o;
        };
        box("Far", {0, 0, 5});
        box("Near", {0, 0, -1});
        box("Off", {0, 0, -3}).collider()->enabled = false;
        box("Hidden", {0, 0, -4}).setActive(false);
        box("Right", {5, 0, 0});
    });
    Vec2 centre = engine.worldToScreen({0, 0, 0});
    auto hits = engine.raycastAll(centre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "Near");
    EXPECT_EQ(hits[1].object->name(), "Far");
    // Distances count from the camera at z = -10: Near is 8.9 away, Far 14.9.
    ASSERT_NE(engine.raycast(centre, 10.0f), nullptr);
    EXPECT_EQ(engine.raycast(centre, 10.0f)->name(), "Near");
    // The range cuts the list as well: Far, at 14.9, is beyond 10.
    EXPECT_EQ(engine.raycastAll(centre, 10.0f).size(), 1u);
    EXPECT_EQ(engine.raycast(centre, 5.0f), nullptr);
    // The box around (5, 0) reaches 1 unit up and down, so 0.9 is just inside it. The point (3, 3)
    // below misses each box.
    EXPECT_EQ(engine.raycast(engine.worldToScreen({5, 0.9f, 0}))->name(), "Right");
    EXPECT_EQ(engine.raycast(engine.worldToScreen({3, 3, 0})), nullptr);
    // The screen maps 10 world units to its height, y down.
    EXPECT_FLOAT_EQ(centre.x, 960);
    EXPECT_FLOAT_EQ(centre.y, 540);
    EXPECT_FLOAT_EQ(engine.screenToWorld({960, 0}).y, 5);
}

// Half the height is 5 units unless that would show less than the minimum width. At 1024 x 768,
// half the width would be 6.67, below 17.8 / 2 = 8.9, so the width is held at 8.9 and the half
// height grows to 0.75 * 8.9 = 6.675.
TEST_F(EngineTest, CameraKeepsItsHeightUnlessTheSceneAsksForAWidth) {
    struct Case {
        int w, h;
        float minWidth;               // the scene's minimum visible width (0: none)
        float halfWidth, halfHeight;  // world units visible from the centre
    };
    const Case cases[] = {
        {1920, 1080, 0, 1920.0f / 1080 * 5, 5},   // 16:9: 10 units high
        {2400, 1080, 0, 2400.0f / 1080 * 5, 5},   // wider: more to the sides
        {1024, 768, 0, 1024.0f / 768 * 5, 5},     // 4:3: still 10 high, less width
        {1280, 800, 0, 8, 5},                     // 16:10
        {1024, 768, 17.8f, 8.9f, 768.0f / 1024 * 8.9f},  // the scene's width, more height
        {2560, 1080, 17.8f, 2560.0f / 1080 * 5, 5},      // wide enough: the height rules
    };
    for (const Case& c : cases) {
        build([&](Scene& s) { s.minVisibleWidth = c.minWidth; });
        // Set after the scene is loaded, so the view has to follow a change of screen size while a
        // scene is running.
        engine.setScreenSize(c.w, c.h);
        // Pixel (w, 0) is the top right corner, so both world coordinates come out positive and
        // equal the half sizes.
        Vec3 corner = engine.screenToWorld({static_cast<float>(c.w), 0});
        EXPECT_NEAR(corner.x, c.halfWidth, 1e-3) << c.w << "x" << c.h << " " << c.minWidth;
        EXPECT_NEAR(corner.y, c.halfHeight, 1e-3) << c.w << "x" << c.h << " " << c.minWidth;
        EXPECT_NEAR(engine.viewMax().x, c.halfWidth, 1e-3);
        EXPECT_NEAR(engine.viewMin().y, -c.halfHeight, 1e-3);
        Vec2 back = engine.worldToScreen(corner);
        EXPECT_NEAR(back.x, c.w, 1e-2);
        EXPECT_NEAR(back.y, 0, 1e-2);
    }
}

// The pencil moves 18 units a second, 0.36 in a fixed step. It overlaps the target while its
// centre is between 2.3 and 3.7, which lasts for several steps, yet each side must be told of the
// hit once.
TEST_F(EngineTest, AnimatedBodyMeetsColliderOnceThroughFixedSteps) {
    build([](Scene& s) {
        auto& proj = s.create("Pencil");
        proj.body = true;
        proj.addCollider().size = {0.4f, 0.4f, 0.4f};
        proj.addBehaviour<Probe>();
        // The first key list moves the object from x = -6 to 12 within the clip's one second; the
        // second list, empty here, is for its scale.
        AnimationClip fly{"leti", 1.0f, WrapMode::Once, {{0, {-6, 0, 0}}, {1, {12, 0, 0}}}, {}, {}};
        proj.addAnimation().addClip(fly);
        auto& target = s.create("proba");
        target.setLocalPosition({3, 0, 0});
        target.addCollider().size = {1, 2, 1};
        target.addBehaviour<Probe>();
    });
    frame();
    engine.find("Pencil")->animation()->play("leti");
    log.clear();
    // 70 frames are 1.17 s, enough for the clip to end. A Once clip then stops and leaves the
    // object at its last key.
    for (int i = 0; i < 70; ++i) frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "hit Pencil/proba"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "hit proba/Pencil"), 1);
    EXPECT_FLOAT_EQ(engine.find("Pencil")->position().x, 12);
    EXPECT_FALSE(engine.find("Pencil")->animation()->isPlaying("leti"));
}

TEST_F(EngineTest, AnimationPlayRestartsOnceClipsAndContinuesLoops) {
    build([](Scene& s) {
        auto& a = s.create("Z").addAnimation();
        a.addClip({"walk", 1.0f, WrapMode::Loop, {{0, {0, 0, 0}}, {1, {1, 0, 0}}}, {}, {}});
        a.addClip({"hit", 0.5f, WrapMode::Once, {}, {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}}, {}});
        a.setDefaultClip("hit");
    });
    Animation& a = *engine.find("Z")->animation();
    EXPECT_FLOAT_EQ(a.defaultClip()->length, 0.5f);
    a.play("walk");
    for (int i = 0; i < 30; ++i) frame();
    a.play("walk");  // asked again every frame by a walking zombie
    // Playing a loop that is already running must not rewind it: the time stays at 30 / 60 = 0.5.
    EXPECT_NEAR(a.state("walk")->time, 0.5f, 1e-4);
    a.state("walk")->speed = 2;
    frame();
    // Speed multiplies the time step, so one frame at speed 2 adds 2 / 60.
    EXPECT_NEAR(a.state("walk")->time, 0.5f + 2.0f / 60, 1e-4);
    a.play("hit");  // same layer: the walk stops
    EXPECT_FALSE(a.isPlaying("walk"));
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FALSE(a.isPlaying("hit"));
    // The 40 frames outlast the 0.5 s clip, and the scale stays at the last key instead of going
    // back to 1.
    EXPECT_EQ(engine.find("Z")->localScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(a.play("nothing"));
}

TEST_F(EngineTest, AudioCountsUnscaledTimeAndStopsWithItsObject) {
    build([](Scene& s) {
        // The clip's length is set by hand, and it is this number that decides when playing ends.
        auto& src = s.create("Hit").addAudio();
        src.clip = "hit";
        src.clipLength = 0.5f;
    });
    // With game time stopped, the sound can end only if it counts unscaled time. After 29 frames,
    // 0.483 s, it still plays; the two further frames reach 0.517 s, clear of rounding at exactly
    // 0.5.
    engine.setTimeScale(0);
    AudioSource& a = *engine.find("Hit")->audio();
    a.play();
    for (int i = 0; i < 29; ++i) frame();
    EXPECT_TRUE(a.isPlaying());
    frame();
    frame();
    EXPECT_FALSE(a.isPlaying());
    a.play();
    // Played again just before, so it is the deactivation that stops it, and within the call.
    engine.find("Hit")->setActive(false);
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(EngineTest, ApplicationPauseAndTouchesReachBehaviours) {
    build([](Scene& s) {
        s.create("P").addBehaviour<Probe>();
        s.create("T").addBehaviour<Tap>();
    });
    frame();
    log.clear();
    FrameInput fi;
    fi.applicationPause = true;
    fi.input.touches.push_back({0, TouchPhase::Began, {10, 10}});
    engine.frame(fi);
    // The same FrameInput serves both frames, so the pause notice is cleared to keep it from being
    // delivered twice. The touch stays in the list and only changes its phase.
    fi.applicationPause.reset();
    fi.input.touches[0].phase = TouchPhase::Ended;
    engine.frame(fi);
    // The pause notice comes ahead of the frame's updates. The presses are searched for instead,
    // because P's own hooks are logged among them.
    EXPECT_EQ(log[0], "pause on");
    EXPECT_NE(std::find(log.begin(), log.end(), "down"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "up"), log.end());
    // The pointer keeps the touch's position in the frame in which it is lifted.
    EXPECT_EQ(engine.input().pointer, (Vec2{10, 10}));
}

TEST_F(EngineTest, ApplicationPauseInASceneFirstFrameComesAfterItsStarts) {
    build([](Scene& s) { s.create("P").addBehaviour<Probe>(); });
    log.clear();  // its enable, during the build
    FrameInput fi;
    fi.applicationPause = true;
    engine.frame(fi);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "start P");
    EXPECT_EQ(log[1], "pause on");
    EXPECT_EQ(log[2], "update P");
}

TEST_F(EngineTest, ASceneLoadedWhilePausedHearsThePauseOnceAfterItsStarts) {
    // The page hidden in the very frame that loads the next scene: only the
    // old scene was running to hear it, so the new one is told in its first
    // frame. A resume before that frame leaves it never paused.
    using Pause = std::optional<bool>;
    struct Case {
        const char* what;
        std::vector<Pause> afterLoad;  // the pause news of the new scene's frames
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"still hidden", {{}, {}}, {"start Second", "pause on", "update Second", "update Second"}},
        {"shown again later",
         {{}, false},
         {"start Second", "pause on", "update Second", "pause off", "update Second"}},
        {"shown again before its first frame", {false, {}}, {"start Second", "update Second", "update Second"}},
        {"hidden twice", {true, {}}, {"start Second", "pause on", "update Second", "update Second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e{prefs};
        e.registerScene(0, [](Scene& s) { s.create("First").addBehaviour<Loader>(); });
        e.registerScene(1, [](Scene& s) { s.create("Second").addBehaviour<Probe>(); });
        e.loadScene(0);
        e.applyPendingLoad();
        FrameInput fi;
        fi.applicationPause = true;
        e.frame(fi);
        ASSERT_EQ(e.sceneIndex(), 1);
        log.clear();
        for (const Pause& p : c.afterLoad) {
            fi.applicationPause = p;
            e.frame(fi);
        }
        std::vector<std::string> heard;
        for (const std::string& line : log)
            if (line.rfind("overlay", 0) != 0) heard.push_back(line);
        EXPECT_EQ(heard, c.heard);
    }
    // A scene loaded while the game runs hears nothing.
    engine.registerScene(1, [](Scene& s) { s.create("Second").addBehaviour<Probe>(); });
    build([](Scene& s) { s.create("First").addBehaviour<Loader>(); });
    frame();
    log.clear();
    frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "pause on"), 0);
}

}  // namespace
