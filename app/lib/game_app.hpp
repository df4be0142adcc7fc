#pragma once
// Sets up one game: the saved progress, the engine with both scenes, the
// device's languages, the random seed.

#include <filesystem>
#include <memory>

#include "eng/engine.hpp"
#include "options.hpp"

namespace app {

struct Game {
    std::unique_ptr<eng::Prefs> prefs;
    // In the preferences file when it is open; declared after the store so
    // that it goes first.
    std::unique_ptr<eng::RecordStore> history;
    std::unique_ptr<eng::Engine> engine;
};

// The answer history kept in the same file as `prefs`, or one in memory when
// the store has no file.
std::unique_ptr<eng::RecordStore> openHistory(eng::Prefs& prefs);

// `assets` is the folder of the game's files; empty keeps the build tree's.
Game makeGame(const Options& options, const std::filesystem::path& assets = {});

}  // namespace app
