#include "game_app.hpp"

#include <chrono>

#include "data_dir.hpp"
#include "report_file.hpp"
#include "eng/system_locale.hpp"
#include "scenes.hpp"
#include "sqlite_history.hpp"
#include "sqlite_prefs.hpp"
#include "state/answers.hpp"
#include "state/keys.hpp"

namespace app {

std::unique_ptr<eng::RecordStore> openHistory(eng::Prefs& prefs) {
    if (auto* file = dynamic_cast<eng::SqlitePrefs*>(&prefs); file && file->isOpen())
        return std::make_unique<eng::SqliteHistory>(*file, eng::RecordStore::kCap, state::isAnswer);
    return std::make_unique<eng::MemoryRecords>();
}

Game makeGame(const Options& o, const std::filesystem::path& assets) {
    Game g;
    const auto prefsFile = eng::resolvePrefsPath(o.dataDir);
    g.prefs = eng::openPrefs(prefsFile);
    if (auto* file = dynamic_cast<eng::SqlitePrefs*>(g.prefs.get())) file->keepRising(state::keys::onlyRises);
    g.history = openHistory(*g.prefs);
    g.engine = std::make_unique<eng::Engine>(*g.prefs);
    g.engine->setHistory(*g.history);
    // A run without a window (tests, automation) keeps its report next to its store.
    offerDocumentSaving(*g.engine, o.headless ? prefsFile.parent_path() : documentsFolder(prefsFile.parent_path()));
    if (!assets.empty()) g.engine->resources().setRoot(assets.string());
    eng::applySystemLocale(g.engine->device());
    auto seed = o.seed ? *o.seed
                       : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    g.engine->random().seed(seed);
    if (o.headless)
        g.engine->setScreenSize(1920, 1080);
    else
        g.engine->setScreenSize(o.width, o.height);
    scenes::registerScenes(*g.engine);
    g.engine->loadScene(scenes::kMenuScene);
    return g;
}

}  // namespace app
