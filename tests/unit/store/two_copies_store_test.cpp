// Two copies of the game on one store file, each with its own connection as
// two processes have: a copy takes in the other's commits at the start of its
// next step, never lowers a rising key the other stored higher, lowers its
// own, lets every other key follow the last writer, and the answers of both
// land in one history under one cap.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "eng/log.hpp"
#include "sqlite_history.hpp"
#include "sqlite_prefs.hpp"
#include "state/answers.hpp"
#include "state/keys.hpp"
#include "support/answer_tables.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

class TwoCopiesStore : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::takeLogLines();
    }
    void TearDown() override { eng::setLogToStderr(true); }
    std::unique_ptr<eng::SqlitePrefs> copy() {
        auto p = std::make_unique<eng::SqlitePrefs>(file);
        p->keepRising(state::keys::onlyRises);
        return p;
    }
    // One step of a copy that writes one key.
    static void step(eng::Prefs& p, const std::string& key, std::int32_t value) {
        eng::PrefsWriteGroup group(p);
        p.setInt(key, value);
    }
    static std::optional<std::int32_t> seen(eng::Prefs& p, const std::string& key) {
        eng::PrefsWriteGroup group(p);  // a step reads the latest store
        return p.findInt(key);
    }
    testing_support::TempDir dir{"two-copies"};
    fs::path file = dir / "prefs.sqlite";
};

TEST(RisingKeys, AreTheUnlockedCountsStarsAndScores) {
    for (const char* key : {"omogucen1", "omogucen3", "zvezdica11", "zvezdica230", "high1", "high30"})
        EXPECT_TRUE(state::keys::onlyRises(key)) << key;
    for (const char* key : {"nivo1", "tezina", "zvuk", "high", "omogucen", "highx", "zvezdica1a", "izdruge"})
        EXPECT_FALSE(state::keys::onlyRises(key)) << key;
}

bool toldOfAnotherCopy() {
    bool told = false;
    for (const auto& line : eng::takeLogLines()) told |= line.find("another copy") != std::string::npos;
    return told;
}

TEST_F(TwoCopiesStore, ACopyTakesInTheOthersCommitAtItsNextStep) {
    auto a = copy();
    // Alone, its own commits and checkpoints are no one else's.
    step(*a, "nivo1", 2);
    a->flush();
    step(*a, "nivo1", 3);
    EXPECT_FALSE(toldOfAnotherCopy());

    auto b = copy();
    step(*a, "omogucen1", 3);
    EXPECT_FALSE(b->findInt("omogucen1"));  // between steps b keeps its view
    EXPECT_EQ(seen(*b, "omogucen1"), 3);
    EXPECT_EQ(b->findInt("nivo1"), 3);
    EXPECT_TRUE(toldOfAnotherCopy());
}

// Each case: the writes of both copies in order (the second copy started
// while the first had the store); the store's value at the end.
struct Writes {
    const char* name;
    const char* key;
    std::vector<std::pair<char, std::int32_t>> writes;
    std::int32_t stored;
};

void PrintTo(const Writes& w, std::ostream* os) { *os << w.name; }

class TwoCopiesWrites : public TwoCopiesStore, public ::testing::WithParamInterface<Writes> {};

TEST_P(TwoCopiesWrites, RisingKeysKeepTheOthersHigherValueOthersFollowTheLastWriter) {
    auto a = copy();
    auto b = copy();
    for (auto [who, value] : GetParam().writes) {
        eng::SqlitePrefs& p = who == 'A' ? *a : *b;
        // The write is decided on a view the other copy may change before
        // the commit: the step's value is set first, the other copy commits
        // in between only in the cases that say so by the order.
        step(p, GetParam().key, value);
    }
    EXPECT_EQ(seen(*a, GetParam().key), GetParam().stored);
    EXPECT_EQ(seen(*b, GetParam().key), GetParam().stored);
    a.reset();
    b.reset();
    EXPECT_EQ(copy()->findInt(GetParam().key), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    TwoCopiesStore, TwoCopiesWrites,
    ::testing::Values(Writes{"ALowerScoreDoesNotReplaceTheOthers", "high1", {{'A', 155}, {'B', 10}}, 155},
                      Writes{"AHigherScoreReplacesTheOthers", "high1", {{'A', 155}, {'B', 170}}, 170},
                      Writes{"ACopysOwnLastScoreReplacesItsOwn", "high1", {{'B', 170}, {'B', 20}}, 20},
                      Writes{"TheOthersBestStaysOverOwnLater", "high1", {{'B', 170}, {'A', 200}, {'B', 20}}, 200},
                      Writes{"FewerStarsKeepTheOthersMore", "zvezdica11", {{'B', 3}, {'A', 1}}, 3},
                      Writes{"ALowerUnlockKeepsTheOthers", "omogucen1", {{'A', 20}, {'B', 6}}, 20},
                      Writes{"ACopyMayLowerItsOwnUnlock", "omogucen1", {{'A', 20}, {'A', 6}}, 6},
                      Writes{"TheCurrentLevelFollowsTheLastWriter", "nivo1", {{'A', 7}, {'B', 2}}, 2},
                      Writes{"TheDifficultyFollowsTheLastWriter", "tezina", {{'B', 3}, {'A', 1}}, 1}),
    [](const ::testing::TestParamInfo<Writes>& info) { return std::string(info.param.name); });

TEST_F(TwoCopiesStore, AValueTheOtherCopyStoredBeforeThisOneStartedIsTheOthers) {
    auto a = copy();
    step(*a, "high4", 90);
    auto b = copy();  // starts while a has the store: what it finds is a's
    step(*b, "high4", 40);
    EXPECT_EQ(seen(*b, "high4"), 90);
    a.reset();
    b.reset();
    // Alone with the store, a copy owns what it finds: its lower win replaces it.
    auto later = copy();
    step(*later, "high4", 40);
    EXPECT_EQ(later->findInt("high4"), 40);
}

eng::Record answer(int n) {
    state::AnswerRecord a;
    a.atMs = 1'798'020'000'000 + n * 1000;
    a.op = 1 + n % 4;
    a.x = n;
    a.y = 1;
    for (int i = 0; i < 3; ++i) a.shown[i] = n + 1 + i;
    a.level = 1;
    a.difficulty = 1;
    return state::toRecord(a);
}

TEST_F(TwoCopiesStore, BothCopiesAnswersAreKeptOnceUnderOneCap) {
    auto a = copy();
    auto b = copy();
    eng::SqliteHistory ha(*a, state::answerLayout(), testing_support::answerTables(), 6), hb(*b, state::answerLayout(), testing_support::answerTables(), 6);
    for (int n = 0; n < 10; ++n) {
        eng::SqlitePrefs& p = n % 3 == 0 ? *b : *a;
        eng::PrefsWriteGroup group(p);
        (n % 3 == 0 ? hb : ha).record(answer(n));
    }
    for (eng::SqliteHistory* h : {&ha, &hb}) {
        const auto all = h->all();
        ASSERT_EQ(all.size(), 6u);
        for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], answer(static_cast<int>(i) + 4)) << i;
    }
}

}  // namespace
