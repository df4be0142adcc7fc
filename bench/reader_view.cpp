// The screen reader's description of a screen, as the web game makes it
// after every frame: the real menu and battle scenes, their reachable
// buttons with labels and states, the board and the verdict.

#include <benchmark/benchmark.h>

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "menus/reader_view.hpp"
#include "scenes.hpp"

namespace {

// Set up a scene as a child starting it sees it, three seconds in.
struct Running {
    explicit Running(int scene) : engine(prefs) {
        eng::setLogToStderr(false);
        for (const char* k : {"prvi", "omogucen1", "nivo1", "tezina"}) prefs.setInt(k, 1);
        prefs.setString("jezik", "local_en");
        prefs.setString("prviUlaz", "aaa");
        engine.setScreenSize(1280, 720);
        scenes::registerScenes(engine);
        engine.loadScene(scene);
        engine.applyPendingLoad();
        for (int i = 0; i < 180; ++i) engine.frame(eng::FrameInput{});
    }
    eng::MemoryPrefs prefs;
    eng::Engine engine;
};

void describe(benchmark::State& state, int scene) {
    Running run(scene);
    menus::ReaderWords words;
    for (auto _ : state) benchmark::DoNotOptimize(menus::describeScreen(run.engine, words));
}

// The frame it follows, for scale.
void BM_BattleFrame(benchmark::State& state) {
    Running run(scenes::kBattleScene);
    for (auto _ : state) run.engine.frame(eng::FrameInput{});
}
BENCHMARK(BM_BattleFrame);

void BM_ReaderViewMenu(benchmark::State& state) { describe(state, scenes::kMenuScene); }
void BM_ReaderViewBattle(benchmark::State& state) { describe(state, scenes::kBattleScene); }
BENCHMARK(BM_ReaderViewMenu);
BENCHMARK(BM_ReaderViewBattle);

}  // namespace

BENCHMARK_MAIN();
