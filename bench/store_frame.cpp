// What storing progress adds to a frame. One frame writes what a won level
// stores (the score, the Unlocked count, the stars, the Current level and both
// return flags: six keys) through the engine, once on the SQLite store in a
// fresh folder and once on a memory store; the difference is the extra frame
// time. Each benchmark reports the frame time's p50, p99, p99.9 and maximum
// in microseconds as counters. The maximum is a frame that also checkpoints
// the write-ahead log (two syncs), which SQLite does once per thousand pages
// of log, here once per several hundred progress frames.
//
// The store folder is made below $SUMSIEGE_BENCH_DIR, else below the current
// folder (not /tmp, which may be a memory file system where syncing is free).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "children/child_prefs.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "sqlite_prefs.hpp"
#include "state/keys.hpp"

namespace {

namespace fs = std::filesystem;

// Writes a win's progress on the frames it is told to.
class WinWriter : public eng::BehaviourOf<WinWriter> {
public:
    static constexpr std::string_view kClassName = "WinWriter";
    void update() override {
        if (!writeThisFrame) return;
        eng::Prefs& p = engine().prefs();
        level = level % 30 + 1;
        p.setInt("high" + std::to_string(level), 200 + level);
        p.setInt("omogucen1", level + 1);
        p.setInt("zvezdica1" + std::to_string(level), 1 + level % 3);
        p.setInt("nivo1", level + 1);
        p.setInt("izdruge", 1);
        p.setInt("izdruge2", 1);
    }
    bool writeThisFrame = true;
    int level = 0;
};

void buildScene(eng::Scene& s) {
    s.create("Writer").addBehaviour<WinWriter>();
    for (int i = 0; i < 40; ++i) s.create("deco" + std::to_string(i)).addRenderer();
}

class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("SUMSIEGE_BENCH_DIR");
        std::string pattern = ((base && *base) ? fs::path(base) : fs::current_path()) / "sumsiege-bench-XXXXXX";
        path_ = mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void reportTimes(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * us.size()))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = us.back();
}

// range(0): 1 = SQLite store, 0 = memory store, 2 = the SQLite store seen
// through the children's view as the game plays on it, a second child
// playing (their keys carry their prefix). range(1): 1 = the frame writes
// progress, 0 = it writes nothing.
void BM_ProgressFrame(benchmark::State& state) {
    eng::setLogToStderr(false);
    BenchFolder folder;
    std::unique_ptr<eng::Prefs> prefs;
    if (state.range(0) >= 1) {
        // As the game opens it: the rising keys are checked against the store
        // at commit, and each frame first asks whether another copy saved.
        auto file = std::make_unique<eng::SqlitePrefs>(folder.path() / "prefs.sqlite");
        file->keepRising(children::onlyRises);
        prefs = std::move(file);
    } else
        prefs = std::make_unique<eng::MemoryPrefs>();
    std::unique_ptr<children::ChildPrefs> view;
    if (state.range(0) == 2) {
        view = std::make_unique<children::ChildPrefs>(*prefs);
        view->add("Ana", 2);
        view->use(2);
    }
    eng::Engine engine(view ? static_cast<eng::Prefs&>(*view) : *prefs);
    engine.registerScene(0, buildScene);
    engine.loadScene(0);
    engine.applyPendingLoad();
    engine.frame({});
    engine.find("Writer")->getBehaviour<WinWriter>()->writeThisFrame = state.range(1) == 1;

    std::vector<double> us;
    us.reserve(100000);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.frame({});
        const auto t1 = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        us.push_back(seconds * 1e6);
    }
    reportTimes(state, us);
    eng::takeLogLines();
}
BENCHMARK(BM_ProgressFrame)
    ->ArgNames({"sqlite", "writes"})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
