#pragma once
// The command line of sum-siege.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool driver = false;
    bool help = false;
    bool version = false;
    // The game's files (art, text tables); else SUM_SIEGE_ASSETS, then beside
    // the executable, then the source tree it was built from.
    std::optional<std::filesystem::path> assets;
    // --fullscreen / --windowed; else the choice remembered from last time.
    std::optional<bool> fullscreen;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    int width = 1280, height = 720;  // the window; headless runs use 1920x1080
    bool sizeGiven = false;
    long frames = -1;  // headless without driver: frames to run
    std::optional<long> screenshotAfter;
    std::string screenshotPath;
    // Write the progress report to this file and exit.
    std::optional<std::filesystem::path> report;
    // Erase the saved answers (only those) and exit.
    bool forgetHistory = false;
    // With --report or --forget-history: this child (--child ID); else the child playing.
    std::optional<int> child;
    bool stats = false;      // frame figures on stderr at exit
    bool liveStats = false;  // ... and every 5 s
};

// Parses the arguments; on a bad argument returns nullopt and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;
// "sum-siege 0.1", what --version prints.
extern const char* const kVersionLine;

}  // namespace app
