// The answer history of the web game over the page's store: chunks, the
// cap, the step shared with the preferences, and stored items that do not
// read; a second tab's answers and values. The store here is the page's own
// (page_store.js) over a Map in Node.js standing in for localStorage
// (node_store.js); node_store_put writes as another tab would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "children/child_history.hpp"
#include "eng/log.hpp"
#include "state/answers.hpp"
#include "state/keys.hpp"
#include "web/browser_history.hpp"
#include "web/browser_prefs.hpp"

extern "C" {
// The caller owns the returned buffer and must free() it, as item() does.
char* node_store_get(const char* key);
void node_store_put(const char* key, const char* value);
// Counts the items whose key starts with prefix.
int node_store_count(const char* prefix);
void node_store_clear();
}

namespace {

// A key that is not in the store reads as "", which lets a test see that nothing has been written
// yet.
std::string item(const std::string& key) {
    char* raw = node_store_get(key.c_str());
    std::string s = raw;
    std::free(raw);
    return s;
}

// Builds a record that depends only on i, so a test can name an answer by its number and compare
// whole records. The time moves on one second with each i, which keeps them distinct. For i = 5:
// offset -300, op 2, x 5, y -5, chosen 2, not right, level 6, difficulty 2, Practice.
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
    r.mode = i % 4 == 1 ? state::AnswerMode::Practice : state::AnswerMode::Level;
    return state::toRecord(r);
}

class BrowserHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        node_store_clear();
        eng::setLogToStderr(false);
        eng::takeLogLines();
    }
    const std::string prefix = state::kAnswersItems;
};

TEST_F(BrowserHistoryTest, EveryFieldReadsBackAfterARestart) {
    {
        web::BrowserPrefs prefs;
        web::BrowserHistory h(prefs, state::answerLayout(), prefix);
        for (int i = 0; i < 3; ++i) h.record(answer(i));
    }
    web::BrowserPrefs prefs;
    web::BrowserHistory h(prefs, state::answerLayout(), prefix);
    ASSERT_EQ(h.size(), 3u);
    const auto all = h.all();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], answer(i)) << i;
    EXPECT_EQ(eng::takeLogLines(), std::vector<std::string>{});
}

TEST_F(BrowserHistoryTest, AnswersStoredBeforeTheModeReadAsALevelsAnswers) {
    const eng::Record practice = answer(1);
    ASSERT_EQ(state::fromRecord(practice).mode, state::AnswerMode::Practice);
    const std::string text = web::recordText(practice, state::answerLayout());
    const std::string withoutMode = text.substr(0, text.rfind(','));
    node_store_put((prefix + "layout").c_str(), "1");
    node_store_put((prefix + "0").c_str(), (withoutMode + ";" + text).c_str());
    web::BrowserPrefs prefs;
    web::BrowserHistory h(prefs, state::answerLayout(), prefix);
    const auto all = h.all();
    ASSERT_EQ(all.size(), 2u);
    state::AnswerRecord level = state::fromRecord(practice);
    level.mode = state::AnswerMode::Level;
    EXPECT_EQ(state::fromRecord(all[0]), level);
    EXPECT_EQ(all[1], practice);
    EXPECT_EQ(eng::takeLogLines(), std::vector<std::string>{});
}

TEST_F(BrowserHistoryTest, PastTheCapTheOldestGoAcrossChunksAndARestartSeesTheSame) {
    const std::size_t cap = 450;  // two chunks and a half
    const int total = 1000;
    {
        web::BrowserPrefs prefs;
        web::BrowserHistory h(prefs, state::answerLayout(), prefix, cap);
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
    web::BrowserHistory h(prefs, state::answerLayout(), prefix, cap);
    ASSERT_EQ(h.size(), cap);
    const auto all = h.all();
    for (std::size_t k = 0; k < cap; ++k)
        ASSERT_EQ(all[k], answer(total - static_cast<int>(cap) + static_cast<int>(k))) << k;
    // A smaller cap on start trims what is stored too.
    {
        web::BrowserHistory smaller(prefs, state::answerLayout(), prefix, 10);
        EXPECT_EQ(smaller.size(), 10u);
    }
    web::BrowserHistory again(prefs, state::answerLayout(), prefix, cap);
    EXPECT_EQ(again.size(), 10u);
    EXPECT_EQ(again.all().back(), answer(total - 1));
}

TEST_F(BrowserHistoryTest, AnAnswerIsStoredOnlyWithTheEndOfItsStep) {
    web::BrowserPrefs prefs;
    web::BrowserHistory h(prefs, state::answerLayout(), prefix);
    prefs.beginWrites();
    prefs.setInt("zvezdica11", 3);
    h.record(answer(1));
    EXPECT_EQ(item(prefix + "0"), "");
    EXPECT_EQ(item("sum-siege/zvezdica11"), "");
    prefs.endWrites();
    EXPECT_EQ(item(prefix + "0"), web::recordText(answer(1), state::answerLayout()));
    EXPECT_EQ(item("sum-siege/zvezdica11"), "i:3");
}

TEST_F(BrowserHistoryTest, ForgetRemovesEveryAnswerAndLeavesThePreferences) {
    web::BrowserPrefs prefs;
    prefs.setInt("zvezdica11", 2);
    web::BrowserHistory h(prefs, state::answerLayout(), prefix, 1000);
    for (int i = 0; i < 450; ++i) h.record(answer(i));
    h.forget();
    EXPECT_EQ(h.size(), 0u);
    EXPECT_EQ(node_store_count((prefix + "0").c_str()) + node_store_count((prefix + "1").c_str()) +
                  node_store_count((prefix + "2").c_str()),
              0);
    EXPECT_EQ(item("sum-siege/zvezdica11"), "i:2");
    web::BrowserHistory reopened(prefs, state::answerLayout(), prefix);
    EXPECT_EQ(reopened.size(), 0u);
    reopened.record(answer(7));
    EXPECT_EQ(reopened.all().back(), answer(7));
}

// Another child's answers live under their own items, apart from the first
// child's, which a build without children reads; a removed child's keys go.
TEST_F(BrowserHistoryTest, AnotherChildsAnswersAndKeysAreItemsOfTheirOwn) {
    const std::string childPrefix = children::answersItems(2, false);
    {
        web::BrowserPrefs prefs;
        web::BrowserHistory first(prefs, state::answerLayout(), prefix);
        web::BrowserHistory second(prefs, state::answerLayout(), childPrefix);
        first.record(answer(1));
        second.record(answer(2));
        second.record(answer(3));
        prefs.setInt("child2.nivo1", 4);
        prefs.erase("child2.nivo1");
    }
    EXPECT_EQ(childPrefix, "sum-siege-child2-answers/");
    EXPECT_EQ(node_store_count(prefix.c_str()), 2);       // the layout and one chunk
    EXPECT_EQ(node_store_count(childPrefix.c_str()), 2);
    EXPECT_EQ(node_store_count("sum-siege/child2."), 0);
    web::BrowserPrefs prefs;
    EXPECT_EQ(web::BrowserHistory(prefs, state::answerLayout(), prefix).all(), std::vector<eng::Record>{answer(1)});
    EXPECT_EQ(web::BrowserHistory(prefs, state::answerLayout(), childPrefix).all(),
              (std::vector<eng::Record>{answer(2), answer(3)}));
    EXPECT_FALSE(prefs.hasKey("child2.nivo1"));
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
    const std::string good = web::recordText(answer(2), state::answerLayout());
    const Case cases[] = {
        {"a chunk with a damaged answer", "3", good + ";1,2,3", 1, true, "do not read"},
        {"an operation that does not exist", "3", "1,0,9,1,1,1,1,1,0,1,1,1,1", 1, true, "do not read"},
        {"a mode that does not exist", "3", "1,0,1,1,1,1,1,1,0,1,1,1,1,3", 1, true, "do not read"},
        {"a field too many", "3", "1,0,1,1,1,1,1,1,0,1,1,1,1,0,0", 1, true, "do not read"},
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
        web::BrowserHistory h(prefs, state::answerLayout(), prefix);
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

std::string answersText(const std::vector<int>& ids) {
    std::string out;
    for (int i : ids) out += (out.empty() ? "" : ";") + web::recordText(answer(i), state::answerLayout());
    return out;
}

TEST_F(BrowserHistoryTest, TwoTabsNeverWriteIntoOneChunkAndEachTakesInTheOthers) {
    struct Case {
        const char* name;
        std::vector<int> before;                          // this tab's answers first
        std::map<std::string, std::vector<int>> others;  // then another tab's chunks
        std::vector<int> after;                           // then this tab's again
        std::vector<int> all;
        std::map<std::string, std::vector<int>> stored;
    };
    const Case cases[] = {
        {"another tab's chunk is taken in", {1}, {{"1", {2, 3}}}, {4}, {1, 4, 2, 3}, {{"0", {1, 4}}, {"1", {2, 3}}}},
        {"both opened the same chunk at once", {1}, {{"0", {7}}}, {4}, {7, 1, 4}, {{"0", {7}}, {"1", {1, 4}}}},
        {"another tab let the oldest go", {1, 2, 3}, {{"0", {2, 3}}}, {4}, {2, 3, 4}, {{"0", {2, 3, 4}}}},
    };
    // The first child's answers and another child's alike.
    for (const Case& c : cases)
        for (const std::string& items : {prefix, children::answersItems(2, false)}) {
            SCOPED_TRACE(std::string(c.name) + " under " + items);
            node_store_clear();
            {
                web::BrowserPrefs prefs;
                web::BrowserHistory h(prefs, state::answerLayout(), items);
                auto steps = [&](const std::vector<int>& ids) {
                    for (int i : ids) {
                        eng::PrefsWriteGroup step(prefs);
                        h.record(answer(i));
                    }
                };
                steps(c.before);
                for (const auto& [key, ids] : c.others) node_store_put((items + key).c_str(), answersText(ids).c_str());
                steps(c.after);
                std::vector<eng::Record> want;
                for (int i : c.all) want.push_back(answer(i));
                EXPECT_EQ(h.all(), want);
            }
            for (const auto& [key, ids] : c.stored) EXPECT_EQ(item(items + key), answersText(ids)) << key;
            EXPECT_EQ(node_store_count(items.c_str()), static_cast<int>(1 + c.stored.size()));
            web::BrowserPrefs prefs;
            EXPECT_EQ(web::BrowserHistory(prefs, state::answerLayout(), items).size(), c.all.size()) << "after a restart";
        }
}

TEST_F(BrowserHistoryTest, AValueThatOnlyGrowsIsNeverStoredBelowAnotherTabsAndTheRestFollowTheLastWriter) {
    web::BrowserPrefs prefs{state::keys::onlyRises};
    prefs.setInt("omogucen1", 2);
    prefs.setInt("high1", 120);
    // Another tab wins: its unlock, best score and current level.
    node_store_put("sum-siege/omogucen1", "i:3");
    node_store_put("sum-siege/high1", "i:200");
    node_store_put("sum-siege/nivo1", "i:3");
    {
        eng::PrefsWriteGroup step(prefs);
        EXPECT_EQ(prefs.getInt("omogucen1"), 3) << "the step starts from the latest store";
        EXPECT_EQ(prefs.getInt("nivo1"), 3);
        prefs.setInt("high1", 10);
        prefs.setInt("nivo1", 1);
        // Another tab stores while this step runs: it is taken in at the commit.
        node_store_put("sum-siege/high2", "i:90");
        prefs.setInt("high2", 40);
    }
    EXPECT_EQ(item("sum-siege/high1"), "i:200");
    EXPECT_EQ(item("sum-siege/high2"), "i:90");
    EXPECT_EQ(item("sum-siege/nivo1"), "i:1") << "the last writer's level";
    EXPECT_EQ(prefs.getInt("high1"), 200);
    // What this tab alone stored, it replaces as the game says.
    prefs.setInt("high3", 50);
    prefs.setInt("high3", 20);
    EXPECT_EQ(item("sum-siege/high3"), "i:20");
}

// A page closed in the middle of a save leaves the step's record; the next
// page finishes it before reading, around what other tabs stored since: an
// item as the step found or left it gets the step's value, one another tab
// changed keeps that tab's, unless it only grows and the step's is higher.
TEST_F(BrowserHistoryTest, AStepAPageLeftUnfinishedIsFinishedAroundWhatOtherTabsStoredSince) {
    struct Item {
        const char* key;
        char op;
        std::string value;
        const char* before;  // what the step found; nullptr: no item
        const char* now;     // there when the next page starts; nullptr: no item
        const char* after;   // nullptr: no item
    };
    const std::string record = web::recordText(answer(1), state::answerLayout());
    const Item items[] = {
        {"sum-siege/omogucen1", 'g', "i:3", "i:2", "i:2", "i:3"},        // as the step found it
        {"sum-siege/tezina", 's', "i:2", "i:1", "i:2", "i:2"},           // written before the page closed
        {"sum-siege/zvezdica12", 'g', "i:2", "i:1", "i:3", "i:3"},       // another tab's higher stars
        {"sum-siege/high1", 'g', "i:300", "i:100", "i:200", "i:300"},    // the step's higher score
        {"sum-siege/nivo1", 's', "i:4", "i:1", "i:2", "i:2"},            // another tab's level, the later
        {"sum-siege/nivo2", 'r', "", "i:3", "i:3", nullptr},             // a removal
        {"sum-siege-answers/0", 's', record, nullptr, nullptr, record.c_str()},
    };
    std::string step;
    for (const Item& it : items) {
        step += std::string(1, it.op) + "\t" + it.key + "\t" + it.value + "\t" +
                (it.before ? "v" + std::string(it.before) : std::string("n")) + "\n";
        if (it.now) node_store_put(it.key, it.now);
    }
    node_store_put("sum-siege~step/a1", step.c_str());
    // An earlier build's record keeps no values from before: finished whole.
    node_store_put("sum-siege/mnozenje", "i:1");
    node_store_put("sum-siege~step", "s\tsum-siege/mnozenje\ti:0\n");

    web::BrowserPrefs prefs{state::keys::onlyRises};
    for (const Item& it : items) {
        SCOPED_TRACE(it.key);
        EXPECT_EQ(item(it.key), it.after ? it.after : "");
    }
    EXPECT_EQ(item("sum-siege/mnozenje"), "i:0");
    EXPECT_EQ(node_store_count("sum-siege~step"), 0);
    EXPECT_EQ(prefs.getInt("high1"), 300);
    EXPECT_EQ(prefs.getInt("zvezdica12"), 3);
    EXPECT_FALSE(prefs.hasKey("nivo2"));
    EXPECT_EQ(web::BrowserHistory(prefs, state::answerLayout(), prefix).all(), std::vector<eng::Record>{answer(1)});
}

// Progress a school's platform saved on another device: all of it where the
// learner has not played here, else only the higher of the values that only
// grow; the rest stays as this device has it.
TEST_F(BrowserHistoryTest, ProgressSavedElsewhereIsTakenInWholeOnlyWhereNothingIsHere) {
    const std::vector<std::pair<std::string, eng::PrefValue>> saved = {
        {"prvi", 1},   {"omogucen1", 12}, {"nivo1", 12},           {"zvezdica15", 2},
        {"zvezdica16", 1}, {"high5", 300}, {"jezik", std::string("local_fr")}};
    {
        web::BrowserPrefs fresh{state::keys::onlyRises};
        EXPECT_EQ(fresh.takeIn(saved, true), 7);
    }
    EXPECT_EQ(item("sum-siege/omogucen1"), "i:12");
    EXPECT_EQ(item("sum-siege/jezik"), "s:local_fr");

    node_store_clear();
    const std::map<std::string, std::string> here = {
        {"sum-siege/prvi", "i:1"},       {"sum-siege/omogucen1", "i:20"}, {"sum-siege/nivo1", "i:3"},
        {"sum-siege/zvezdica15", "i:1"}, {"sum-siege/zvezdica16", "i:3"}, {"sum-siege/jezik", "s:local_en"}};
    for (const auto& [key, value] : here) node_store_put(key.c_str(), value.c_str());
    web::BrowserPrefs prefs{state::keys::onlyRises};
    EXPECT_EQ(prefs.takeIn(saved, false), 2);
    std::map<std::string, std::string> after = here;
    after["sum-siege/zvezdica15"] = "i:2";
    after["sum-siege/high5"] = "i:300";
    for (const auto& [key, value] : after) EXPECT_EQ(item(key), value) << key;
    EXPECT_EQ(node_store_count("sum-siege/"), static_cast<int>(after.size()));
}

}  // namespace
