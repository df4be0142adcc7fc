#include "game_app.hpp"

#include <chrono>

#include "data_dir.hpp"
#include "eng/system_locale.hpp"
#include "scenes.hpp"

namespace app {

Game makeGame(const Options& o, const std::filesystem::path& assets) {
    Game g;
    g.prefs = eng::openPrefs(eng::resolvePrefsPath(o.dataDir));
    g.engine = std::make_unique<eng::Engine>(*g.prefs);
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
