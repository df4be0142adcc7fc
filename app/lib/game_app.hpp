#pragma once
// Sets up one game: the saved progress, the engine with both scenes, the
// device's languages, the random seed.

#include <memory>

#include "eng/engine.hpp"
#include "options.hpp"

namespace app {

struct Game {
    std::unique_ptr<eng::Prefs> prefs;
    std::unique_ptr<eng::Engine> engine;
};

Game makeGame(const Options& options);

}  // namespace app
