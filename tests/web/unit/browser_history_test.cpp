// The answer history of the web game over the page's store: chunks, the
// cap, the step shared with the preferences, and stored items that do not
// read. The store here is a Map in Node.js applied a step at a time as the
// page applies one to localStorage (node_store.js).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "eng/log.hpp"
#include "state/answers.hpp"
#include "web/browser_history.hpp"
#include "web/browser_prefs.hpp"

extern "C" {
char* node_store_get(const char* key);
void node_store_put(const char* key, const char* value);
int node_store_count(const char* prefix);
void node_store_clear();
}

namespace {

std::string item(const std::string& key) {
    char* raw = node_store_get(key.c_str());
    std::string s = raw;
    std::free(raw);
    return s;
}

eng::Record answer(int i) {
    state::AnswerRecord r;
    r.atMs = 1'798'020'000'000 + i * 1000LL;
    r.utcOffsetMinutes = i % 2 ? -300 : 60;
    r.op = 1 + i % 4;
    r.x = i % 13;
    r.y = -(i % 7);
    r.shown[0] = i;
    r.shown[1] = i + 1;
    r.shown[2] = 99999;
    r.chosen = i % 3;
    r.right = i % 5 != 0;
    r.timeMs = 1500 + i;
    r.level = 1 + i % 30;
    r.difficulty = i % 3;
    return state::toRecord(r);
}

class BrowserHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        node_store_clear();
        eng::setLogToStderr(false);
        eng::takeLogLines();
    }
    const std::string prefix = web::BrowserHistory::kPrefix;
};

TEST_F(BrowserHistoryTest, EveryFieldReadsBackAfterARestart) {
    {
        web::BrowserPrefs prefs;
        web::BrowserHistory h(prefs);
        for (int i = 0; i < 3; ++i) h.record(answer(i));
    }
    web::BrowserPrefs prefs;
    web::BrowserHistory h(prefs);
    ASSERT_EQ(h.size(), 3u);
    const auto all = h.all();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], answer(i)) << i;
    EXPECT_EQ(eng::takeLogLines(), std::vector<std::string>{});
}

TEST_F(BrowserHistoryTest, PastTheCapTheOldestGoAcrossChunksAndARestartSeesTheSame) {
    const std::size_t cap = 450;  // two chunks and a half
    const int total = 1000;
    {
        web::BrowserPrefs prefs;
        web::BrowserHistory h(prefs, cap);
        for (int i = 0; i < total; ++i) {
            eng::PrefsWriteGroup frame(prefs);
            h.record(answer(i));
        }
        EXPECT_EQ(h.size(), cap);
        EXPECT_EQ(h.all().front(), answer(total - static_cast<int>(cap)));
    }
    // Only the chunks still holding answers stay, and the layout item.
    EXPECT_EQ(node_store_count(prefix.c_str()), 1 + 3);
    web::BrowserPrefs prefs;
    web::BrowserHistory h(prefs, cap);
    ASSERT_EQ(h.size(), cap);
    const auto all = h.all();
    for (std::size_t k = 0; k < cap; ++k)
        ASSERT_EQ(all[k], answer(total - static_cast<int>(cap) + static_cast<int>(k))) << k;
    // A smaller cap on start trims what is stored too.
    {
        web::BrowserHistory smaller(prefs, 10);
        EXPECT_EQ(smaller.size(), 10u);
    }
    web::BrowserHistory again(prefs, cap);
    EXPECT_EQ(again.size(), 10u);
    EXPECT_EQ(again.all().back(), answer(total - 1));
}

TEST_F(BrowserHistoryTest, AnAnswerIsStoredOnlyWithTheEndOfItsStep) {
    web::BrowserPrefs prefs;
    web::BrowserHistory h(prefs);
    prefs.beginWrites();
    prefs.setInt("zvezdica11", 3);
    h.record(answer(1));
    EXPECT_EQ(item(prefix + "0"), "");
    EXPECT_EQ(item("sum-siege/zvezdica11"), "");
    prefs.endWrites();
    EXPECT_EQ(item(prefix + "0"), web::recordText(answer(1)));
    EXPECT_EQ(item("sum-siege/zvezdica11"), "i:3");
}

TEST_F(BrowserHistoryTest, ForgetRemovesEveryAnswerAndLeavesThePreferences) {
    web::BrowserPrefs prefs;
    prefs.setInt("zvezdica11", 2);
    web::BrowserHistory h(prefs, 1000);
    for (int i = 0; i < 450; ++i) h.record(answer(i));
    h.forget();
    EXPECT_EQ(h.size(), 0u);
    EXPECT_EQ(node_store_count((prefix + "0").c_str()) + node_store_count((prefix + "1").c_str()) +
                  node_store_count((prefix + "2").c_str()),
              0);
    EXPECT_EQ(item("sum-siege/zvezdica11"), "i:2");
    web::BrowserHistory reopened(prefs);
    EXPECT_EQ(reopened.size(), 0u);
    reopened.record(answer(7));
    EXPECT_EQ(reopened.all().back(), answer(7));
}

TEST_F(BrowserHistoryTest, ItemsThatDoNotReadAreLoggedAndLeftAlone) {
    struct Case {
        const char* name;
        const char* key;
        std::string value;
        std::size_t kept;      // answers read
        bool recording;        // new answers are kept
        const char* logged;    // part of the one log line
    };
    const std::string good = web::recordText(answer(2));
    const Case cases[] = {
        {"a chunk with a damaged answer", "3", good + ";1,2,3", 1, true, "do not read"},
        {"an operation that does not exist", "3", "1,0,9,1,1,1,1,1,0,1,1,1,1", 1, true, "do not read"},
        {"a key not of the game", "notes", "anything", 1, true, "not one of the game's"},
        {"a newer layout", "layout", "2", 0, false, "does not know"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node_store_clear();
        node_store_put((prefix + "layout").c_str(), "1");
        node_store_put((prefix + "0").c_str(), good.c_str());
        node_store_put((prefix + c.key).c_str(), c.value.c_str());
        web::BrowserPrefs prefs;
        web::BrowserHistory h(prefs, eng::RecordStore::kCap, state::isAnswer);
        EXPECT_EQ(h.size(), c.kept);
        EXPECT_EQ(h.available(), c.recording);
        const auto log = eng::takeLogLines();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
        h.record(answer(5));
        EXPECT_EQ(h.size(), c.kept + (c.recording ? 1 : 0));
        EXPECT_EQ(item(prefix + c.key), c.value) << "the item was changed";
    }
}

}  // namespace
