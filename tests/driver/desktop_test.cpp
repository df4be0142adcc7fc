// The desktop program's own behaviour: no display is one clear line and exit
// status 2 at once (SDL's invisible stand-in drivers only when asked for by
// name), the game's files are looked for and checked, --version answers, and
// the driver takes the keyboard's keys by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver_process.hpp"
#include "run_process.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using driver_tests::runProgram;
using nlohmann::json;

namespace {

// Counts lines that hold text and skips blank ones: "a\n\nb" gives 2, a last line without its
// newline still counts, and an empty string gives 0. A message followed by a newline is therefore
// one line, not two.
int lineCount(const std::string& s) {
    int n = 0;
    std::size_t at = 0;
    while (at < s.size()) {
        std::size_t end = s.find('\n', at);
        if (end == std::string::npos) end = s.size();
        if (end > at) ++n;
        // Steps past the newline. When none was found, end is s.size(), so at becomes one more
        // than the size and the loop stops.
        at = end + 1;
    }
    return n;
}

// GoogleTest builds a new fixture object for each test, so each starts with its own temporary
// folder and an empty data folder in it. Nothing a test stores can reach the next one.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir / "data"); }
    std::string data() const { return (dir / "data").string(); }
    // Must stay declared before dir: members are initialised in declaration order, and dir takes
    // its value from tmp.path().
    testing_support::TempDir tmp{"desktop"};
    const fs::path dir = tmp.path();
};

TEST_F(DesktopTest, NoDisplayIsOneLineNamingHeadlessAndExitStatus2) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> unset;
        // Text the error line must contain, which tells the two causes apart: no display named, or
        // a named one that did not open.
        const char* said;
    };
    // No display named at all, and one named where no X server listens.
    const Case cases[] = {
        {{{"SDL_AUDIODRIVER", "dummy"}}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, "x11: no DISPLAY"},
        {{{"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", ":9797"}},
         {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
         "x11: cannot open DISPLAY :9797"},
    };
    for (const Case& c : cases) {
        auto r = runProgram({SUMSIEGE_BINARY, "--data-dir", data()}, c.env, c.unset);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("offscreen"), std::string::npos) << "the stand-in was tried: " << r.err;
        // SetUp leaves the data folder empty, so a prefs.sqlite found here can only have been made
        // by this run.
        EXPECT_FALSE(fs::exists(dir / "data" / "prefs.sqlite")) << "the store was opened before the display check";
    }
}

// The counterpart of the test above: there is still no display, but SDL_VIDEODRIVER names the
// dummy driver. The run must then reach its screenshot, leave a regular file at the given path and
// exit with 0.
TEST_F(DesktopTest, AStandInVideoDriverAskedForByNameStillRuns) {
    const std::string png = (dir / "frame.png").string();
    auto r = runProgram({SUMSIEGE_BINARY, "--data-dir", data(), "--size", "320x180", "--screenshot-after", "3", png},
                        {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "dummy"}}, {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(png)) << r.err;
}

TEST_F(DesktopTest, VersionAndHelp) {
    auto v = runProgram({SUMSIEGE_BINARY, "--version"});
    EXPECT_EQ(v.status, 0);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    // The version number after the prefix is left open.
    EXPECT_EQ(v.out.rfind("sum-siege ", 0), 0u) << v.out;
    EXPECT_EQ(lineCount(v.out), 1) << v.out;
    auto h = runProgram({SUMSIEGE_BINARY, "--help"});
    EXPECT_EQ(h.status, 0);
    for (const char* o : {"--version", "--fullscreen", "--windowed", "--assets", "--headless"})
        EXPECT_NE(h.out.find(o), std::string::npos) << o;
}

TEST_F(DesktopTest, MissingOrIncompleteAssetsAreOneLineAndExitStatus2) {
    const fs::path copy = dir / "assets";
    // Works on a copy because files are deleted from it further down; the real asset folder must
    // stay whole for the other tests and for the last case here.
    fs::copy(SUMSIEGE_ASSET_DIR, copy, fs::copy_options::recursive);
    const std::string headless[] = {"--headless", "--frames", "3", "--data-dir", data()};
    // Puts the case's own arguments before the shared headless ones, which limit a run to 3
    // frames. With no env given, SUM_SIEGE_ASSETS goes on the unset list, so a value from the
    // surrounding shell cannot decide the result; with an env given, nothing is unset.
    auto run = [&](std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
        std::vector<std::string> all = {SUMSIEGE_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        all.insert(all.end(), std::begin(headless), std::end(headless));
        return runProgram(all, env, env.empty() ? std::vector<std::string>{"SUM_SIEGE_ASSETS"} : std::vector<std::string>{});
    };

    // A complete copy plays, by option and by environment.
    EXPECT_EQ(run({"--assets", copy.string()}).status, 0);
    EXPECT_EQ(run({}, {{"SUM_SIEGE_ASSETS", copy.string()}}).status, 0);

    // Two files go missing so that the message has to name one and count the rest: 2 missing gives
    // one name and "1 more file". The complete copy must have been tried before this point.
    fs::remove(copy / "art" / "hero.svg");
    fs::remove(copy / "Lokalizacija" / "local_de.xml");
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        // Every one of these must appear in the single error line, including the option or
        // variable the bad folder came from in the first three cases.
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {{"--assets", copy.string()}, {}, {"--assets", copy.string(), "Lokalizacija/local_de.xml", "1 more file"}},
        {{}, {{"SUM_SIEGE_ASSETS", copy.string()}}, {"SUM_SIEGE_ASSETS", "local_de.xml"}},
        {{"--assets", (dir / "nowhere").string()}, {}, {"--assets", "nowhere", "not a folder"}},
        // The option wins over the environment, even when the environment's is good.
        {{"--assets", (dir / "nowhere").string()}, {{"SUM_SIEGE_ASSETS", SUMSIEGE_ASSET_DIR}}, {"nowhere"}},
    };
    for (const Case& c : cases) {
        auto r = run(c.args, c.env);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        for (const std::string& s : c.said) EXPECT_NE(r.err.find(s), std::string::npos) << s << " not in: " << r.err;
    }
}

TEST_F(DesktopTest, DriverTakesEveryKeyByName) {
    DriverProcess game(data());
    game.ask({{"op", "step"}, {"frames", 2}});
    for (const char* k : {"1", "2", "3", "0", "9", "kp0", "kp7", "left", "right", "up", "down", "tab", "enter",
                          "space", "escape", "w", "backspace"})
        EXPECT_TRUE(game.raw({{"op", "key"}, {"key", k}}).value("ok", false)) << k;
    for (const char* k : {"f12", "kp10", "kp", "12"}) {
        json bad = game.raw({{"op", "key"}, {"key", k}});
        EXPECT_FALSE(bad.value("ok", true)) << k;
        EXPECT_NE(bad.value("error", "").find(k), std::string::npos) << k;
    }
}

// Three presses take the setting 0 to 1, back to 0 and to 1 again, so the first process quits with
// fullscreen on. The inner block matters: its end runs the DriverProcess destructor, which waits
// for the child to exit, so the second process opens the same data folder only after the first is
// gone.
TEST_F(DesktopTest, F11FlipsFullscreenAndTheStoreRemembersIt) {
    {
        DriverProcess game(data());
        game.ask({{"op", "step"}, {"frames", 2}});
        EXPECT_FALSE(game.state()["fullscreen"].get<bool>());
        game.ask({{"op", "key"}, {"key", "f11"}});
        EXPECT_TRUE(game.state()["fullscreen"].get<bool>());
        EXPECT_EQ(game.prefs({"desktop.fullscreen"})["desktop.fullscreen"], 1);
        game.ask({{"op", "key"}, {"key", "f11"}});
        EXPECT_FALSE(game.state()["fullscreen"].get<bool>());
        EXPECT_EQ(game.prefs({"desktop.fullscreen"})["desktop.fullscreen"], 0);
        game.ask({{"op", "key"}, {"key", "f11"}});
        game.ask({{"op", "quit"}});
    }
    DriverProcess again(data());
    EXPECT_EQ(again.prefs({"desktop.fullscreen"})["desktop.fullscreen"], 1);
}

// Follows one path by keyboard alone: nothing has focus at first, down picks DugmePlay, enter
// opens Nivoi with focus on nivoi1, and escape returns to PrviEkran. Each step relies on the focus
// left by the one before.
TEST_F(DesktopTest, KeysPlayTheMenuThroughTheDriver) {
    DriverProcess game(data());
    game.ask({{"op", "step"}, {"frames", 2}});
    EXPECT_TRUE(game.state()["focus"].is_null());
    game.ask({{"op", "key"}, {"key", "down"}});
    EXPECT_EQ(game.state()["focus"], "DugmePlay");
    json overlay = game.ask({{"op", "overlay"}})["draws"];
    EXPECT_EQ(overlay.size(), 8u);
    game.ask({{"op", "key"}, {"key", "enter"}});
    EXPECT_TRUE(game.shown("Nivoi"));
    EXPECT_EQ(game.state()["focus"], "nivoi1");
    game.ask({{"op", "key"}, {"key", "escape"}});
    EXPECT_TRUE(game.shown("PrviEkran"));
}

}  // namespace
