#pragma once
// Sets up one game: the saved progress, the engine with both scenes, the
// device's languages, the random seed.

#include <filesystem>
#include <memory>

#include "children/child_history.hpp"
#include "children/child_prefs.hpp"
#include "eng/engine.hpp"
#include "options.hpp"

namespace app {

struct Game {
    // The store itself: the device's keys and every child's.
    std::unique_ptr<eng::Prefs> prefs;
    // What the game plays on: the device's keys and the playing child's
    // progress and answers. Declared after the store so that they go first.
    std::unique_ptr<children::ChildPrefs> childPrefs;
    std::unique_ptr<children::ChildHistory> history;
    std::unique_ptr<eng::Engine> engine;
};

// One child's answer history, kept in the same file as `prefs` (`first`: in
// the game's own table), or one in memory when the store has no file.
std::unique_ptr<eng::RecordStore> openHistory(eng::Prefs& prefs, int child = 1, bool first = true);

// `assets` is the folder of the game's files; empty keeps the build tree's.
Game makeGame(const Options& options, const std::filesystem::path& assets = {});

}  // namespace app
