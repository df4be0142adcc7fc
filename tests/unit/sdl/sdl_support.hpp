#pragma once
// Shared pieces of the windowed backend's tests: SDL kept away from any real
// display or sound card, a throw-away assets folder with hand-written SVGs, and
// an engine running one scene built by the test.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "eng/prefs.hpp"
#include "sdl/image.hpp"
#include "support/temp_dir.hpp"

namespace sdl_test {

inline void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// An assets folder below the temp directory, removed again at the end.
class TempAssets {
public:
    TempAssets() { std::filesystem::create_directories(root_ / "art"); }

    void svg(const std::string& name, const std::string& body, int w = 64, int h = 64) const {
        std::ofstream(root_ / "art" / (name + ".svg"))
            << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h << "' viewBox='0 0 " << w
            << " " << h << "'>" << body << "</svg>";
    }
    void solid(const std::string& name, const std::string& colour) const {
        svg(name, "<rect width='64' height='64' fill='" + colour + "'/>");
    }
    // Four quarters: red top-left, lime top-right, blue bottom-left, white bottom-right.
    void quarters(const std::string& name) const {
        svg(name,
            "<rect width='32' height='32' fill='#ff0000'/><rect x='32' width='32' height='32' fill='#00ff00'/>"
            "<rect y='32' width='32' height='32' fill='#0000ff'/>"
            "<rect x='32' y='32' width='32' height='32' fill='#ffffff'/>");
    }
    std::string root() const { return root_.string(); }
    std::string file(const std::string& name) const { return (root_ / name).string(); }

private:
    testing_support::TempDir dir_{"sdl"};
    std::filesystem::path root_ = dir_.path();
};

// An engine showing one scene that the test builds.
struct SceneHost {
    eng::MemoryPrefs prefs;
    eng::Engine engine{prefs};
    explicit SceneHost(std::function<void(eng::Scene&)> build, int width = 320, int height = 180) {
        engine.setScreenSize(width, height);
        engine.registerScene(0, std::move(build));
        engine.loadScene(0);
        engine.applyPendingLoad();
    }
    void frame() { engine.frame(eng::FrameInput{}); }
};

constexpr std::uint32_t kBlack = 0xFF000000u;

// Colours compared channel by channel with a little slack for filtering.
inline bool near(std::uint32_t a, std::uint32_t b, int slack = 12) {
    auto d = [&](int shift) { return std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)); };
    return d(16) <= slack && d(8) <= slack && d(0) <= slack;
}

inline std::string hex(std::uint32_t p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", p);
    return buf;
}

}  // namespace sdl_test
