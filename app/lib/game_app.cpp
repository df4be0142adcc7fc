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

std::unique_ptr<eng::RecordStore> openHistory(eng::Prefs& prefs, int child, bool first) {
    if (auto* file = dynamic_cast<eng::SqlitePrefs*>(&prefs); file && file->isOpen())
        return std::make_unique<eng::SqliteHistory>(
            *file, state::answerLayout(),
            eng::SqliteHistory::Tables{children::answersTable(child, first), state::kAnswersTable,
                                       state::kAnswersVersionTable});
    return std::make_unique<eng::MemoryRecords>();
}

Game makeGame(const Options& o, const std::filesystem::path& assets) {
    Game g;
    const auto prefsFile = eng::resolvePrefsPath(o.dataDir);
    g.prefs = eng::openPrefs(prefsFile);
    // Every child's Unlocked counts, stars and best scores only rise.
    if (auto* file = dynamic_cast<eng::SqlitePrefs*>(g.prefs.get())) file->keepRising(children::onlyRises);
    g.childPrefs = std::make_unique<children::ChildPrefs>(*g.prefs);
    g.history = std::make_unique<children::ChildHistory>(
        *g.childPrefs, [store = g.prefs.get()](int child, bool first) { return openHistory(*store, child, first); });
    g.childPrefs->onRemoved = [h = g.history.get()](int gone, int promoted) { h->removed(gone, promoted); };
    g.engine = std::make_unique<eng::Engine>(*g.childPrefs);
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
    scenes::registerScenes(*g.engine, {g.childPrefs.get(), g.history.get()});
    g.engine->loadScene(scenes::kMenuScene);
    return g;
}

}  // namespace app
