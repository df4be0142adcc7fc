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
    std::unique_ptr<eng::Engine> engine;
};

// `assets` is the folder of the game's files; empty keeps the build tree's.
Game makeGame(const Options& options, const std::filesystem::path& assets = {});

}  // namespace app
