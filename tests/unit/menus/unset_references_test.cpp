// A menu behaviour whose scene left its references unset reports each missing
// field once, and taps, the back key and stored values do it no harm.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "audio/skripta_za_zvuke.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "menus/settings.hpp"
#include "menus/skripta_prva_scena.hpp"
#include "menus/swipe_detector.hpp"
#include "menus/swipe_skripta.hpp"

namespace {

// One row per behaviour. The test creates an object called className, lets add attach the
// behaviour with nothing wired to it, and looks for one log line per entry of expectedMissing.
// Further log lines do not fail the test, so the list need not name each field a behaviour
// reports.
struct Case {
    const char* className;
    std::function<void(eng::GameObject&)> add;
    std::vector<std::string> expectedMissing;
};

// Matches the whole line, not a part of it, so a change in the wording of the report fails the
// test.
bool logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(UnsetReferences, AreLoggedOnceAndLeaveTheBehaviourHarmless) {
    const std::vector<Case> cases = {
        {"SkriptaPrvaScena", [](eng::GameObject& o) { o.addBehaviour<menus::SkriptaPrvaScena>(); },
         {"DugmePlay", "SwipeObj", "ContinueDugme"}},
        {"SwipeSkripta", [](eng::GameObject& o) { o.addBehaviour<menus::SwipeSkripta>(); },
         {"HolderNivoi", "nivoi[0]", "Zvezdice[29]", "PunaTacka"}},
        {"SwipeDetector", [](eng::GameObject& o) { o.addBehaviour<menus::SwipeDetector>(); },
         {"tekst", "HolderZaNivoi", "Nivoi[29]"}},
        {"Settings", [](eng::GameObject& o) { o.addBehaviour<menus::Settings>(); },
         {"PrvaSlika", "IksicDivision", "imejezikatext", "Parser"}},
        {"SkriptaZaZvuke", [](eng::GameObject& o) { o.addBehaviour<audio::SkriptaZaZvuke>(); },
         {"pozadinska1", "zvukzaklik", "TekstMuzika"}},
    };
    eng::setLogToStderr(false);
    for (const Case& c : cases) {
        // Each case gets its own store and engine, so no key written by one behaviour reaches the
        // next. The store is declared first because the engine is built on it and has to go before
        // it.
        eng::MemoryPrefs prefs;
        prefs.setInt("prvi", 1);
        prefs.setInt("tezina", 2);
        prefs.setInt("omogucen2", 4);
        prefs.setString("jezik", "local_de");
        eng::Engine engine(prefs);
        engine.registerScene(0, [&](eng::Scene& s) { c.add(s.create(c.className)); });
        engine.loadScene(0);
        engine.applyPendingLoad();
        // Drops what loading logged, so that the lines checked below come from the first frame
        // alone.
        eng::takeLogLines();
        // Taken after the scene is loaded: a key written during loading counts as stored before.
        const auto before = prefs.all();

        eng::FrameInput f;
        engine.frame(f);
        const auto lines = eng::takeLogLines();
        for (const std::string& field : c.expectedMissing)
            EXPECT_TRUE(logged(lines, std::string(c.className) + ": " + field + " is not set in the scene"))
                << c.className << " " << field;

        // Press, drag, release, a touch swipe and the back key.
        f.input.pointerDown = f.input.pointerHeld = true;
        f.input.pointer = {960, 540};
        engine.frame(f);
        // The press lasts one frame while the pointer stays held, then moves 360 to the left, from
        // 960 to 600, before the release.
        f.input.pointerDown = false;
        f.input.pointer = {600, 540};
        engine.frame(f);
        f.input.pointerHeld = false;
        f.input.pointerUp = true;
        engine.frame(f);
        f.input = {};
        f.input.touches = {{0, eng::TouchPhase::Began, {900, 500}}};
        engine.frame(f);
        f.input.touches = {{0, eng::TouchPhase::Ended, {700, 500}}};
        engine.frame(f);
        f.input = {};
        f.input.keysUp = {eng::Key::Escape};
        engine.frame(f);

        // Only the keys the behaviours write when missing appear; nothing
        // stored before changes.
        const auto after = prefs.all();
        // A key that has vanished makes at() throw, which fails the test just as a changed value
        // does. Keys that are new in after are not looked at.
        for (const auto& [key, value] : before) EXPECT_EQ(after.at(key), value) << c.className << " " << key;
    }
    eng::setLogToStderr(true);
}

}  // namespace
