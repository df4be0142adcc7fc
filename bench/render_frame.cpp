// The windowed game's frame costs, in-process on the software renderer (the
// one a machine without a GPU driver gets), at 1280 x 720:
//  - the idle menu: an engine frame plus a present that finds nothing changed;
//  - the battle: engine frames with zombies walking and the hero animating,
//    each present drawing only what changed; always the same 3000 frames, as
//    the share of frames that draw changes as the battle goes on;
//  - a whole frame drawn from scratch (a resize, the first frame);
//  - the first frame of the menu from a cold start (pictures and texts made);
//  - the battle's draw list alone, the part of a present both renderers share.
// The counter allocs_per_frame counts calls of operator new per frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "eng/draw_list.hpp"
#include "eng/log.hpp"
#include "eng/prefs.hpp"
#include "scenes.hpp"
#include "sdl/scene_renderer.hpp"

// GCC sees malloc and free through the replaced operators and takes them for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<std::uint64_t> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Game {
    eng::MemoryPrefs prefs;
    eng::Engine engine{prefs};
    std::unique_ptr<sdl::SceneRenderer> renderer = sdl::SceneRenderer::offscreen();
    explicit Game(int scene) {
        eng::setLogToStderr(false);
        engine.random().seed(7);
        engine.setScreenSize(1280, 720);
        scenes::registerScenes(engine);
        engine.loadScene(scene);
        engine.applyPendingLoad();
        engine.setPresenter(renderer.get());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame({});
    }
};

void BM_IdleMenuFrame(benchmark::State& state) {
    Game g(scenes::kMenuScene);
    g.frames(120);  // the menu settles
    std::uint64_t drawn = g.renderer->framesDrawn();
    std::uint64_t allocs = allocations;
    for (auto _ : state) g.engine.frame({});
    state.counters["frames_drawn"] = static_cast<double>(g.renderer->framesDrawn() - drawn);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations - allocs) / static_cast<double>(state.iterations());
    eng::takeLogLines();
}
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(200000);

void BM_BattleFrame(benchmark::State& state) {
    Game g(scenes::kBattleScene);
    g.frames(120);
    std::uint64_t drawn = g.renderer->framesDrawn();
    std::uint64_t pixels = 0;
    std::uint64_t allocs = allocations;
    for (auto _ : state) {
        g.engine.frame({});
        pixels += g.renderer->lastDrawnPixels();
    }
    double frames = static_cast<double>(g.renderer->framesDrawn() - drawn);
    state.counters["drawn_share"] = frames / static_cast<double>(state.iterations());
    state.counters["pixels_per_frame"] = static_cast<double>(pixels) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations - allocs) / static_cast<double>(state.iterations());
    eng::takeLogLines();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_WholeFrameRedraw(benchmark::State& state) {
    Game g(scenes::kBattleScene);
    g.frames(60);
    for (auto _ : state) {
        g.renderer->redrawAll();
        g.renderer->present(g.engine);
    }
    eng::takeLogLines();
}
BENCHMARK(BM_WholeFrameRedraw)->Unit(benchmark::kMicrosecond);

void BM_ColdMenuFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Game g(scenes::kMenuScene);
        g.engine.frame({});
        benchmark::DoNotOptimize(g.renderer->framesDrawn());
    }
    eng::takeLogLines();
}
BENCHMARK(BM_ColdMenuFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BattleDrawList(benchmark::State& state) {
    Game g(scenes::kBattleScene);
    g.frames(120);
    eng::DrawList list;
    list.build(g.engine);
    std::uint64_t allocs = allocations;
    for (auto _ : state) {
        list.build(g.engine);
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = static_cast<double>(list.items().size());
    state.counters["allocs_per_build"] =
        static_cast<double>(allocations - allocs) / static_cast<double>(state.iterations());
    eng::takeLogLines();
}
BENCHMARK(BM_BattleDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
