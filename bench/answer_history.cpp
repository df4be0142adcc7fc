// The answer history's costs: one answer committed with its frame's keys
// (what a right or wrong answer adds to the store's usual write), a frame
// with a key only and one with an answer only for comparison, reading a full history of 50,000
// answers back, and working out the progress screen's summary from it.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "eng/log.hpp"
#include "learning/summary.hpp"
#include "sqlite_history.hpp"
#include "sqlite_prefs.hpp"
#include "state/answers.hpp"

namespace {

namespace fs = std::filesystem;

struct TempStore {
    TempStore() {
        eng::setLogToStderr(false);
        std::string pattern = (fs::temp_directory_path() / "sumsiege-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~TempStore() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// The first child's answers, where the game keeps them.
eng::SqliteHistory::Tables firstChilds() {
    return {::state::kAnswersTable, ::state::kAnswersTable, ::state::kAnswersVersionTable};
}

eng::Record answer(int n) {
    state::AnswerRecord a;
    a.atMs = 1'798'020'000'000 - static_cast<std::int64_t>(n) * 20'000;
    a.op = 1 + n % 4;
    a.x = n % 13;
    a.y = (n / 13) % 13;
    a.shown[0] = a.x + a.y;
    a.shown[1] = a.shown[0] + 1;
    a.shown[2] = a.shown[0] + 2;
    a.chosen = n % 3;
    a.right = n % 4 != 0;
    a.timeMs = 800 + n % 3000;
    a.level = 1 + n % 30;
    a.difficulty = 1 + n % 3;
    return state::toRecord(a);
}

// A frame of a right answer: the score key, and the answer when `withAnswer`.
void frameWrites(benchmark::State& state, bool withAnswer) {
    TempStore t;
    eng::SqlitePrefs prefs(t.dir / "prefs.sqlite");
    eng::SqliteHistory history(prefs, ::state::answerLayout(), firstChilds());
    int n = 0;
    for (auto _ : state) {
        eng::PrefsWriteGroup frame(prefs);
        prefs.setInt("high1", n);
        if (withAnswer) history.record(answer(n));
        ++n;
    }
}

void BM_FrameWithAKey(benchmark::State& state) { frameWrites(state, false); }

// What the frame of a right or wrong answer writes in the middle of a level.
void BM_FrameWithAnAnswerOnly(benchmark::State& state) {
    TempStore t;
    eng::SqlitePrefs prefs(t.dir / "prefs.sqlite");
    eng::SqliteHistory history(prefs, ::state::answerLayout(), firstChilds());
    int n = 0;
    for (auto _ : state) {
        eng::PrefsWriteGroup frame(prefs);
        history.record(answer(n++));
    }
}
void BM_FrameWithAKeyAndAnAnswer(benchmark::State& state) { frameWrites(state, true); }

// The same at the cap, where every answer also lets the oldest go.
void BM_AnswerAtTheCap(benchmark::State& state) {
    TempStore t;
    eng::SqlitePrefs prefs(t.dir / "prefs.sqlite");
    eng::SqliteHistory history(prefs, ::state::answerLayout(), firstChilds(), 1000);
    for (int i = 0; i < 1000; ++i) history.record(answer(i));
    int n = 1000;
    for (auto _ : state) {
        eng::PrefsWriteGroup frame(prefs);
        history.record(answer(n++));
    }
}

void BM_ReadFullHistory(benchmark::State& state) {
    TempStore t;
    eng::SqlitePrefs prefs(t.dir / "prefs.sqlite");
    eng::SqliteHistory history(prefs, ::state::answerLayout(), firstChilds());
    {
        eng::PrefsWriteGroup once(prefs);
        for (int i = 0; i < static_cast<int>(eng::RecordStore::kCap); ++i) history.record(answer(i));
    }
    for (auto _ : state) benchmark::DoNotOptimize(::state::answersIn(history));
}

void BM_SummaryOfFullHistory(benchmark::State& state) {
    std::vector<::state::AnswerRecord> all;
    for (int i = 0; i < static_cast<int>(eng::RecordStore::kCap); ++i) all.push_back(::state::fromRecord(answer(i)));
    for (auto _ : state) benchmark::DoNotOptimize(learning::summarize(all, {1'798'020'000'000, 0}));
}

}  // namespace

BENCHMARK(BM_FrameWithAKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithAnAnswerOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithAKeyAndAnAnswer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnswerAtTheCap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFullHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryOfFullHistory)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
