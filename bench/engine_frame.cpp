// One engine frame of a battle-sized scene: about 60 objects, 20 sequences
// waiting on game time, 12 animated bodies flying through 12 colliders.

#include <benchmark/benchmark.h>

#include "eng/engine.hpp"
#include "eng/log.hpp"

namespace {

class Ticker : public eng::BehaviourOf<Ticker> {
public:
    static constexpr std::string_view kClassName = "Ticker";
    void update() override { sum += engine().time().deltaTime; }
    eng::Sequence waitLoop() {
        // Never finishes, so a started sequence keeps waiting again and again for the whole run.
        for (;;) co_await eng::waitSeconds(0.75);
    }
    float sum = 0;
};

void buildScene(eng::Scene& s) {
    auto& field = s.create("Field");
    for (int i = 0; i < 12; ++i) {
        // The twelve targets stand one unit apart, from x = -6 to x = 5, all at y = -1.
        auto& target = s.create("proba" + std::to_string(i), &field);
        target.setLocalPosition({-6.0f + i, -1, 0});
        target.addCollider().size = {0.8f, 2, 1};
        target.addRenderer().texture = "zombie1";
    }
    for (int i = 0; i < 12; ++i) {
        auto& p = s.create("tool" + std::to_string(i));
        p.body = true;
        p.addCollider().size = {0.4f, 0.4f, 0.4f};
        p.addRenderer().texture = "tool_ruler";
        // Flies from x = -8 to x = 13 at the targets' height, crossing their whole row. The length
        // grows from 1.0 s to 2.1 s with i, so the bodies don't loop in step; the last key sits
        // exactly at the clip's end.
        eng::AnimationClip fly{"fly", 1.0f + 0.1f * i, eng::WrapMode::Loop, {{0, {-8, -1, 0}}, {1.0f + 0.1f * i, {13, -1, 0}}}, {}, {}};
        p.addAnimation().addClip(fly);
        p.animation()->setDefaultClip("fly");
        p.animation()->playAutomatically = true;
    }
    for (int i = 0; i < 36; ++i) {
        auto& o = s.create("deco" + std::to_string(i), &field);
        o.addRenderer();
        // Only the first 20 of the 36 get a behaviour; the rest just carry a renderer.
        if (i < 20) o.addBehaviour<Ticker>();
    }
}

void BM_EngineFrame(benchmark::State& state) {
    eng::setLogToStderr(false);
    eng::MemoryPrefs prefs;
    eng::Engine engine(prefs);
    engine.registerScene(0, buildScene);
    engine.loadScene(0);
    engine.applyPendingLoad();
    engine.frame({});
    // One sequence per Ticker is started here, after a first frame and before the timed loop, so
    // set-up stays out of the measurement.
    engine.scene().forEach([](eng::GameObject& o) {
        if (auto* t = o.getBehaviour<Ticker>()) t->startSequence(t->waitLoop());
    });
    for (auto _ : state) {
        engine.frame({});
        benchmark::DoNotOptimize(engine.time().time);
    }
    // Reports how many sequences are still running, a check that the measured frames really
    // carried that load.
    state.counters["sequences"] = static_cast<double>(engine.runningSequences());
    eng::takeLogLines();
}
BENCHMARK(BM_EngineFrame);

}  // namespace

BENCHMARK_MAIN();
