// Where each child's progress is kept: a store from before there were
// children is the first child's, an older build still finds the first
// child's progress under the game's own keys, each child plays on their own
// progress, removing a child takes only theirs, and a list that cannot be
// read is left alone while the first child plays.

#include "children/key_routing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "children/child_prefs.hpp"
#include "eng/log.hpp"
#include "results/unlocks.hpp"
#include "sqlite_prefs.hpp"
#include "state/keys.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace keys = state::keys;
using children::StoreKeys;

// A store as the game leaves it after some play, before there were children:
// the first-run keys, the language, the window, three won levels.
StoreKeys storeFromBefore() {
    StoreKeys s;
    for (std::string_view k : keys::firstRunKeys) s[std::string(k)] = 1;
    s["jezik"] = std::string("local_sr");
    s["prviUlaz"] = std::string("aaa");
    s["tekstzamuziku"] = std::string("Muzika");
    s["desktop.window_width"] = 1280;
    s["omogucen1"] = 4;
    s["nivo1"] = 3;
    s["zvezdica11"] = 3;
    s["zvezdica12"] = 2;
    s["zvezdica13"] = 1;
    s["high3"] = 420;
    s["izdruge"] = 0;
    s["izdruge2"] = 0;
    return s;
}

eng::MemoryPrefs storeOf(const StoreKeys& keys) {
    eng::MemoryPrefs m;
    for (const auto& [k, v] : keys) {
        if (auto* i = std::get_if<std::int32_t>(&v))
            m.setInt(k, *i);
        else
            m.setString(k, std::get<std::string>(v));
    }
    return m;
}

void applyPlan(StoreKeys& store, const children::Plan& plan) {
    ASSERT_TRUE(plan.ok()) << plan.error;
    plan.applyTo(store);
}

// What the game's behaviours see of the store, for the child playing.
StoreKeys seen(const StoreKeys& store) {
    eng::MemoryPrefs m = storeOf(store);
    return children::ChildPrefs(m).all();
}

// Wins the playing child's current level with `stars`, the way the victory
// screen stores it, through the behaviours' view of the store.
void win(StoreKeys& store, int stars) {
    eng::MemoryPrefs m = storeOf(store);
    children::ChildPrefs view(m);
    results::PendingGates gates;
    const results::CheckResult r = results::checkProgress(view, false, gates);
    ASSERT_TRUE(r.known);
    results::storeStars(view, r.starKey, stars);
    results::advanceLevel(view);
    store = m.all();
}

TEST(StoreLayout, ProgressKeysBelongToAChildAndTheRestToTheDevice) {
    const std::vector<std::string> progress = {"tezina",     "nivo1",       "nivo3",       "omogucen1", "omogucen3",
                                               "zvezdica11", "zvezdica115", "zvezdica230", "high7",     "high30",
                                               "oduzimanje", "mnozenje",    "deljenje",    "izdruge",   "izdruge2",
                                               "rbvidea",    "postovao1",   "postovao30",  "glasno",
                                               "polako",     "mirnaSlika",  "vezbaMinuta",
                                               "practiceOperations", "practiceFacts", "practiceThreshold", "practiceDone"};
    const std::vector<std::string> device = {"prvi",
                                             "prviUlaz",
                                             "zvuk",
                                             "music",
                                             "vibr",
                                             "jezik",
                                             "tekstzamuziku",
                                             "jzzzz",
                                             "facebook",
                                             "nivo",
                                             "zvezdica",
                                             "highscore",
                                             "nivo1x",
                                             "desktop.window_width",
                                             "desktop.fullscreen",
                                             "children.current"};
    for (const auto& k : progress) EXPECT_TRUE(children::isProgressKey(k)) << k;
    for (const auto& k : device) EXPECT_FALSE(children::isProgressKey(k)) << k;

    struct Where {
        std::string key;
        int id, first;
        std::string stored;
    };
    const std::vector<Where> where = {
        {"nivo1", 1, 1, "nivo1"}, {"nivo1", 2, 1, "child2.nivo1"}, {"zvezdica115", 12, 3, "child12.zvezdica115"},
        {"nivo1", 3, 3, "nivo1"}, {"jezik", 2, 1, "jezik"},
    };
    for (const auto& w : where) {
        EXPECT_EQ(children::storedKey(w.key, w.id, w.first), w.stored) << w.key;
        auto split = children::splitChildKey(w.stored);
        EXPECT_EQ(split.has_value(), w.id != w.first && children::isProgressKey(w.key)) << w.stored;
        if (split) {
            EXPECT_EQ(split->id, w.id);
            EXPECT_EQ(split->key, w.key);
        }
    }
    for (const char* notAChildKey : {"child.nivo1", "child02.nivo1", "child2.", "child2nivo1", "children.list"})
        EXPECT_FALSE(children::splitChildKey(notAChildKey)) << notAChildKey;

    // Another copy of the game never lowers a child's Unlocked count, stars or best score.
    for (const char* rises : {"omogucen1", "child2.omogucen1", "child2.zvezdica115", "child12.high7"})
        EXPECT_TRUE(children::onlyRises(rises)) << rises;
    for (const char* follows : {"child2.nivo1", "child2.tezina", "children.next", "childX.omogucen1"})
        EXPECT_FALSE(children::onlyRises(follows)) << follows;
}

TEST(StoreLayout, AStoreFromBeforeIsTheFirstChildsProgressAsItIs) {
    const StoreKeys before = storeFromBefore();
    const children::RosterRead read = children::readRoster(before);
    EXPECT_EQ(read.state, children::RosterRead::State::Single);
    EXPECT_EQ(read.roster, children::Roster::single());
    EXPECT_EQ(seen(before), before);

    // Adding a child writes only keys of the list and of the new child: the
    // game's own keys, all an older build reads, keep the first child's values.
    StoreKeys after = before;
    const children::Plan add = children::planAdd(after, " Ana ", 2);
    applyPlan(after, add);
    EXPECT_EQ(add.child, 2);
    for (const auto& [k, v] : after) {
        auto old = before.find(k);
        if (old == before.end())
            EXPECT_TRUE(children::isHiddenKey(k)) << k << " is new and not the list's";
        else
            EXPECT_EQ(v, old->second) << k;
    }
    EXPECT_EQ(after.size() - before.size(), add.writes.size());
    EXPECT_EQ(seen(after), before) << "the first child still plays";

    const children::RosterRead two = children::readRoster(after);
    EXPECT_EQ(two.state, children::RosterRead::State::Kept);
    EXPECT_EQ(two.roster.children, (std::vector<children::Child>{{1, "", 0}, {2, "Ana", 2}}));

    // The new child starts as a fresh device does; the device's keys are shared.
    applyPlan(after, children::planUse(after, 2));
    const StoreKeys ana = seen(after);
    for (std::string_view k : keys::firstRunKeys) EXPECT_EQ(ana.at(std::string(k)), eng::PrefValue(1)) << k;
    for (const char* k : {"zvezdica11", "high3", "izdruge"}) EXPECT_EQ(ana.count(k), 0u) << k;
    for (const char* k : {"jezik", "prviUlaz", "tekstzamuziku", "desktop.window_width"})
        EXPECT_EQ(ana.at(k), before.at(k)) << k;
    for (const auto& [k, v] : before)
        EXPECT_EQ(after.at(k), v) << k << ": an older build opening the store still sees the first child";
}

TEST(StoreLayout, EachChildPlaysOnTheirOwnProgress) {
    StoreKeys store = storeFromBefore();
    applyPlan(store, children::planAdd(store, "Ana", 2));
    applyPlan(store, children::planUse(store, 2));
    win(store, 3);  // Ana wins level 1
    {
        eng::MemoryPrefs m = storeOf(store);
        children::ChildPrefs view(m);
        view.setInt(keys::tezina, 2);  // and picks the normal difficulty
        view.setInt(keys::music, 2);   // and the second track, for the whole device
        store = m.all();
    }
    applyPlan(store, children::planUse(store, 1));
    win(store, 2);  // the first child wins level 3, their Current level

    const StoreKeys first = seen(store);
    EXPECT_EQ(first.at("zvezdica13"), eng::PrefValue(2));
    EXPECT_EQ(first.at("omogucen1"), eng::PrefValue(4)) << "level 4 was open already";
    EXPECT_EQ(first.at("nivo1"), eng::PrefValue(4));
    EXPECT_EQ(first.at("tezina"), eng::PrefValue(1));
    EXPECT_EQ(first.at("music"), eng::PrefValue(2));

    for (int round = 0; round < 3; ++round) {
        applyPlan(store, children::planUse(store, 2));
        const StoreKeys ana = seen(store);
        EXPECT_EQ(ana.at("zvezdica11"), eng::PrefValue(3));
        EXPECT_EQ(ana.count("zvezdica12") + ana.count("zvezdica13"), 0u);
        EXPECT_EQ(ana.at("omogucen1"), eng::PrefValue(2));
        EXPECT_EQ(ana.at("nivo1"), eng::PrefValue(2));
        EXPECT_EQ(ana.at("tezina"), eng::PrefValue(2));
        EXPECT_EQ(ana.at("music"), eng::PrefValue(2));
        applyPlan(store, children::planUse(store, 1));
        EXPECT_EQ(seen(store), first);
    }
}

TEST(StoreLayout, SwitchingChildIsOneKey) {
    StoreKeys store = storeFromBefore();
    applyPlan(store, children::planAdd(store, "", 4));
    EXPECT_EQ(children::planUse(store, 2).writes,
              (std::vector<children::KeyWrite>{{"children.current", eng::PrefValue(2)}}));
    EXPECT_TRUE(children::planUse(store, 1).writes.empty()) << "the first child plays already";
    EXPECT_EQ(children::planUse(store, 3).error, "there is no child 3");
}

TEST(StoreLayout, RemovingAChildTakesOnlyTheirs) {
    StoreKeys store = storeFromBefore();
    for (int picture : {2, 3}) applyPlan(store, children::planAdd(store, "", picture));
    for (int id : {2, 3}) {
        applyPlan(store, children::planUse(store, id));
        win(store, id);
    }
    applyPlan(store, children::planRename(store, 3, "Bo"));
    applyPlan(store, children::planUse(store, 2));
    const StoreKeys secondChild = seen(store);

    const children::Plan gone3 = children::planRemove(store, 3);
    EXPECT_EQ(gone3.answersGone, 3);
    EXPECT_EQ(gone3.answersPromoted, 0);
    applyPlan(store, gone3);
    for (const auto& [k, v] : store) {
        EXPECT_NE(k.rfind("child3.", 0), 0u) << k;
        EXPECT_NE(k.rfind("children.3.", 0), 0u) << k;
    }
    EXPECT_EQ(seen(store), secondChild);

    // The first child goes: the second child's progress moves under the
    // game's own keys, where an older build finds it, and nothing of the
    // first child's is left.
    const children::Plan gone1 = children::planRemove(store, 1);
    EXPECT_EQ(gone1.answersGone, 1);
    EXPECT_EQ(gone1.answersPromoted, 2);
    applyPlan(store, gone1);
    const children::RosterRead read = children::readRoster(store);
    EXPECT_EQ(read.roster.children, (std::vector<children::Child>{{2, "", 2}}));
    EXPECT_EQ(read.roster.first, 2);
    EXPECT_EQ(read.roster.current, 2);
    EXPECT_EQ(seen(store), secondChild);
    for (const auto& [k, v] : store) {
        if (children::isHiddenKey(k)) {
            EXPECT_EQ(k.rfind("children.", 0), 0u) << k << " is a child's key left behind";
            EXPECT_EQ(k.find(".1."), std::string::npos) << k;
        } else {
            EXPECT_EQ(v, secondChild.at(k)) << k;
        }
    }
    for (const char* k : {"zvezdica12", "zvezdica13", "high3"})
        EXPECT_EQ(store.count(k), 0u) << k << " was the first child's alone";
    EXPECT_EQ(store.at("jezik"), storeFromBefore().at("jezik")) << "the device keeps its keys";
    EXPECT_EQ(children::planRemove(store, 2).error, "child 2 is the only child and stays");
}

TEST(StoreLayout, AListThatCannotBeReadIsLeftAloneAndTheFirstChildPlays) {
    StoreKeys good = storeFromBefore();
    applyPlan(good, children::planAdd(good, "Ana", 2));
    applyPlan(good, children::planUse(good, 2));

    using State = children::RosterRead::State;
    struct Case {
        std::string label;
        std::function<void(StoreKeys&)> damage;
        State state;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"a newer layout", [](StoreKeys& s) { s["children.version"] = 2; }, State::Newer,
         "it was saved by a newer version of the game (layout 2)"},
        {"no version", [](StoreKeys& s) { s.erase("children.version"); }, State::Damaged,
         "\"children.version\" is missing"},
        {"a version in words", [](StoreKeys& s) { s["children.version"] = std::string("one"); }, State::Damaged,
         "\"children.version\" is not a number"},
        {"version 0", [](StoreKeys& s) { s["children.version"] = 0; }, State::Damaged, "\"children.version\" is 0"},
        {"a list as a number", [](StoreKeys& s) { s["children.list"] = 12; }, State::Damaged,
         "\"children.list\" is not a text"},
        {"an empty id", [](StoreKeys& s) { s["children.list"] = std::string("1,,2"); }, State::Damaged,
         "\"children.list\" is not a list of ids: \"1,,2\""},
        {"nine children", [](StoreKeys& s) { s["children.list"] = std::string("1,2,3,4,5,6,7,8,9"); }, State::Damaged,
         "\"children.list\" names 9 children, at most 8"},
        {"an id twice", [](StoreKeys& s) { s["children.list"] = std::string("1,2,2"); }, State::Damaged,
         "child 2 is listed twice"},
        {"no current child", [](StoreKeys& s) { s.erase("children.current"); }, State::Damaged,
         "\"children.current\" is missing"},
        {"a current child not listed", [](StoreKeys& s) { s["children.current"] = 7; }, State::Damaged,
         "the current child 7 is not listed"},
        {"a first child not listed", [](StoreKeys& s) { s["children.first"] = 9; }, State::Damaged,
         "the first child 9 is not listed"},
        {"an id not yet given", [](StoreKeys& s) { s["children.next"] = 2; }, State::Damaged,
         "child id 2 is out of range"},
        {"a missing picture", [](StoreKeys& s) { s.erase("children.2.picture"); }, State::Damaged,
         "\"children.2.picture\" is missing"},
        {"a picture that does not exist", [](StoreKeys& s) { s["children.2.picture"] = 99; }, State::Damaged,
         "child 2 has picture 99, which does not exist"},
        {"one picture twice", [](StoreKeys& s) { s["children.2.picture"] = 0; }, State::Damaged,
         "picture 0 belongs to two children"},
        {"a name as a number", [](StoreKeys& s) { s["children.2.name"] = 5; }, State::Damaged,
         "\"children.2.name\" is not a text"},
        {"a name with a line break", [](StoreKeys& s) { s["children.2.name"] = std::string("A\nna"); }, State::Damaged,
         "child 2's name is not a name the game stores"},
    };
    for (const auto& c : cases) {
        StoreKeys store = good;
        c.damage(store);
        const children::RosterRead read = children::readRoster(store);
        EXPECT_EQ(read.state, c.state) << c.label;
        EXPECT_EQ(read.problem, c.problem) << c.label;
        EXPECT_EQ(read.roster, children::Roster::single()) << c.label;

        eng::takeLogLines();
        eng::MemoryPrefs m = storeOf(store);
        children::ChildPrefs view(m);
        EXPECT_EQ(view.currentChild(), 1) << c.label;
        EXPECT_EQ(view.getInt(keys::nivoKey(1)), 3) << c.label;
        const std::vector<std::string> lines = eng::takeLogLines();
        EXPECT_EQ(lines, (std::vector<std::string>{"children: the list of children is left as it is and "
                                                   "the first child plays: " +
                                                   c.problem}))
            << c.label;

        const std::string refused = "the list of children cannot be changed: " + c.problem + "; it is left as it is";
        for (const children::Plan& p :
             {children::planAdd(store, "Bo", 5), children::planUse(store, 1), children::planRemove(store, 2),
              children::planRename(store, 1, "Bo"), children::planPicture(store, 1, 6)}) {
            EXPECT_EQ(p.error, refused) << c.label;
            EXPECT_TRUE(p.writes.empty()) << c.label;
        }
    }
}

TEST(StoreLayout, TheGameCannotReachTheListOrAnotherChildThroughItsView) {
    StoreKeys store = storeFromBefore();
    applyPlan(store, children::planAdd(store, "Ana", 2));
    eng::MemoryPrefs m = storeOf(store);
    children::ChildPrefs view(m);
    eng::takeLogLines();
    view.setInt("children.current", 2);
    view.setInt("child2.nivo1", 30);
    view.setString("children.2.name", "Eve");
    EXPECT_EQ(m.all(), store) << "nothing reached the store";
    EXPECT_EQ(eng::takeLogLines().size(), 3u);
    for (const char* k : {"children.current", "child2.nivo1", "children.2.name"}) {
        EXPECT_FALSE(view.hasKey(k)) << k;
        EXPECT_FALSE(view.findInt(k)) << k;
        EXPECT_FALSE(view.findString(k)) << k;
        EXPECT_EQ(view.all().count(k), 0u) << k;
    }
}

// Two windows (or tabs) of the game on one store: each plays the child chosen
// in it, whatever the other chooses; the last choice is what the next start
// opens on; a child removed in the other window is followed once, logged.
TEST(StoreLayout, TwoWindowsEachPlayTheChildChosenInThem) {
    eng::MemoryPrefs m = storeOf(storeFromBefore());
    children::ChildPrefs here(m), there(m);
    ASSERT_TRUE(here.add("Ana", 2).ok());
    ASSERT_TRUE(there.use(2).ok());
    EXPECT_EQ(here.currentChild(), 1) << "the other window's choice is not this one's";
    EXPECT_EQ(there.currentChild(), 2);

    here.setInt("nivo1", 5);
    there.setInt("nivo1", 2);
    EXPECT_EQ(m.findInt("nivo1"), 5) << "the first child's level, under the game's own key";
    EXPECT_EQ(m.findInt("child2.nivo1"), 2);
    EXPECT_EQ(here.findInt("nivo1"), 5);
    EXPECT_EQ(children::ChildPrefs(m).currentChild(), 2) << "the next start opens on the last child chosen";

    ASSERT_TRUE(here.use(2).ok());
    ASSERT_TRUE(here.use(1).ok());
    EXPECT_EQ(there.currentChild(), 2) << "switching back and forth here leaves the other window's child";
    EXPECT_EQ(there.findInt("nivo1"), 2);

    // What the other window changes in the list, this one sees at its next
    // read; the game's own writes here change nothing of it.
    EXPECT_EQ(here.currentChild(), 1);
    const std::uint64_t drawn = here.changes();
    ASSERT_TRUE(there.rename(2, "Bo").ok());
    EXPECT_EQ(here.roster().roster.find(2)->name, "Bo");
    EXPECT_NE(here.changes(), drawn) << "a screen showing the list draws it again";
    const std::uint64_t renamed = here.changes();
    {
        eng::PrefsWriteGroup step(here);
        here.setInt("nivo2", 4);
    }
    EXPECT_EQ(here.changes(), renamed) << "nothing of the list changed, nothing to draw";

    // The other window removes the child playing here: this window follows
    // the list (the second child, now under the game's own keys).
    eng::takeLogLines();
    ASSERT_TRUE(there.remove(1).ok());
    EXPECT_EQ(here.currentChild(), 2);
    EXPECT_EQ(here.findInt("nivo1"), 2);
    const auto lines = eng::takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "children: child 1, playing here, was removed in another window; child 2 plays on");
    EXPECT_EQ(here.findInt("nivo1"), 2);
    EXPECT_TRUE(eng::takeLogLines().empty()) << "said once";
}

// The same with two windows as two processes have them, each with its own
// connection to one store file: what one window changes in the list, the
// other sees from its next step on, when its store takes in the other's
// writes; the child playing there stays theirs until removed.
TEST(StoreLayout, AWindowOnItsOwnConnectionSeesTheOthersListFromItsNextStep) {
    testing_support::TempDir dir{"two-windows"};
    eng::setLogToStderr(false);
    eng::SqlitePrefs fileHere(dir.path() / "prefs.sqlite"), fileThere(dir.path() / "prefs.sqlite");
    children::ChildPrefs here(fileHere), there(fileThere);
    auto nextStep = [](eng::Prefs& window) { eng::PrefsWriteGroup step(window); };
    ASSERT_EQ(there.roster().roster.children.size(), 1u);

    ASSERT_TRUE(here.add("Ana", 2).ok());
    nextStep(there);
    ASSERT_EQ(there.roster().roster.children.size(), 2u);
    ASSERT_TRUE(there.use(2).ok());
    nextStep(here);
    EXPECT_EQ(here.currentChild(), 1);
    EXPECT_EQ(here.roster().roster.current, 2) << "what the next start opens on";

    ASSERT_TRUE(here.rename(2, "Bo").ok());
    const std::uint64_t drawn = there.changes();
    nextStep(there);
    EXPECT_EQ(there.roster().roster.find(2)->name, "Bo");
    EXPECT_NE(there.changes(), drawn);

    eng::takeLogLines();
    ASSERT_TRUE(here.remove(2).ok());
    nextStep(there);
    EXPECT_EQ(there.currentChild(), 1);
    EXPECT_EQ(eng::takeLogLines(),
              std::vector<std::string>{"children: child 2, playing here, was removed in another window; child 1 plays on"});
    eng::setLogToStderr(true);
}

}  // namespace
