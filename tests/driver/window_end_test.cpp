// The windowed game on a real X server (Xvfb, found on the PATH; skipped
// without it): however its window ends - SIGTERM, SIGINT, the window
// destroyed by another program, the game's display connection killed - the
// game ends with status 0 and the store keeps the window's size and the
// fullscreen choice for the next start.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "driver_process.hpp"
#include "run_process.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using driver_tests::runProgram;

namespace {

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& errFile,
            int keepFd = -1) {
    std::vector<std::string> a = args, e = env;
    for (char** v = environ; *v; ++v) e.emplace_back(*v);
    std::vector<char*> argv, envp;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (keepFd >= 0) posix_spawn_file_actions_adddup2(&fa, keepFd, 3);
    // A shell that started the tests in the background ignores SIGINT, and
    // the child would inherit that.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &fa, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// The exit status, or nullopt when it had not ended within `seconds` (it is
// then killed).
std::optional<int> waitFor(pid_t pid, int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return std::nullopt;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class WindowEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
        fs::create_directories(dir / "data");
        // Xvfb picks a free display itself and writes its number to fd 3.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {},
                     (dir / "xvfb.log").string(), fds[1]);
        close(fds[1]);
        ASSERT_GT(xvfb, 0);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << readFile(dir / "xvfb.log");
        display = ":" + number;
    }
    void TearDown() override {
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitFor(xvfb, 10);
        }
    }

    std::string data() const { return (dir / "data").string(); }
    std::string err() const { return readFile(dir / "game.err"); }

    pid_t startGame(std::vector<std::string> extra) {
        std::vector<std::string> args = {SUMSIEGE_BINARY, "--data-dir", data()};
        args.insert(args.end(), extra.begin(), extra.end());
        return spawn(args, {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"},
                     (dir / "game.err").string());
    }
    // The game's window once it is shown ("" when none came).
    std::string windowOf(pid_t game) {
        auto r = runProgram({"/usr/bin/env", "timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--pid",
                             std::to_string(game)},
                            {{"DISPLAY", display}});
        std::string id = r.out.substr(0, r.out.find('\n'));
        return id;
    }
    std::string geometry(const std::string& window) {
        auto r = runProgram({"/usr/bin/env", "xdotool", "getwindowgeometry", window}, {{"DISPLAY", display}});
        auto at = r.out.find("Geometry: ");
        return at == std::string::npos ? "" : r.out.substr(at + 10, r.out.find('\n', at) - at - 10);
    }
    void xdotool(const std::string& what, const std::string& window) {
        runProgram({"/usr/bin/env", "xdotool", what, window}, {{"DISPLAY", display}});
    }
    nlohmann::json stored() {
        DriverProcess store(data());
        return store.prefs({"desktop.window_width", "desktop.window_height", "desktop.fullscreen", "prvi"});
    }

    testing_support::TempDir tmp{"window-end"};
    const fs::path dir = tmp.path();
    pid_t xvfb = -1;
    std::string display;
};

TEST_F(WindowEndTest, EveryWayTheWindowEndsIsStatus0WithTheStoreWritten) {
    struct Case {
        const char* how;
        const char* said;  // what the log says, "" for nothing in particular
        bool sizeKept;     // a broken connection ends the game before the loop's end
    };
    const Case cases[] = {
        {"SIGTERM", "", true},
        {"SIGINT", "", true},
        {"windowclose", "the window is gone", true},
        {"windowkill", "connection to the display broke", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        pid_t game = startGame({"--size", "400x240"});
        ASSERT_GT(game, 0);
        std::string window = windowOf(game);
        ASSERT_FALSE(window.empty()) << err();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few frames in
        const std::string how = c.how;
        if (how == "SIGTERM")
            kill(game, SIGTERM);
        else if (how == "SIGINT")
            kill(game, SIGINT);
        else
            xdotool(how, window);
        auto status = waitFor(game, 20);
        ASSERT_TRUE(status.has_value()) << "still running after " << how << ": " << err();
        EXPECT_EQ(*status, 0) << err();
        EXPECT_NE(err().find(c.said), std::string::npos) << err();
        EXPECT_EQ(err().find("X connection"), std::string::npos) << "Xlib's own ending: " << err();
        auto values = stored();
        EXPECT_EQ(values["prvi"], 1) << "the first start's keys are lost";
        if (c.sizeKept) {
            EXPECT_EQ(values["desktop.window_width"], 400);
            EXPECT_EQ(values["desktop.window_height"], 240);
        }
    }
}

TEST_F(WindowEndTest, WindowSizeAndFullscreenChoiceAreKeptUntilTheCommandLineSaysOtherwise) {
    // The size the window settles at (a switch to fullscreen can come a
    // moment after the window is shown).
    auto run = [&](std::vector<std::string> args, const std::string& expected) {
        pid_t game = startGame(args);
        std::string window = windowOf(game);
        std::string size;
        for (int i = 0; i < 50 && (size = geometry(window)) != expected; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(game, SIGTERM);
        auto status = waitFor(game, 20);
        EXPECT_EQ(status.value_or(-1), 0) << err();
        return size;
    };
    EXPECT_EQ(run({"--size", "400x240"}, "400x240"), "400x240");
    // Xvfb alone has no window manager to make a window fullscreen: the game
    // covers the screen itself.
    EXPECT_EQ(run({"--fullscreen"}, "1280x720"), "1280x720");
    EXPECT_EQ(stored()["desktop.fullscreen"], 1);
    // The windowed size from before is kept while fullscreen.
    EXPECT_EQ(stored()["desktop.window_width"], 400);
    EXPECT_EQ(run({}, "1280x720"), "1280x720") << "a start without options forgot the fullscreen choice";
    EXPECT_EQ(stored()["desktop.fullscreen"], 1);
    EXPECT_EQ(run({"--windowed"}, "400x240"), "400x240");
    EXPECT_EQ(stored()["desktop.fullscreen"], 0);
    EXPECT_EQ(run({}, "400x240"), "400x240");
    EXPECT_EQ(stored()["desktop.fullscreen"], 0);
}

}  // namespace
