// Nothing lost at any crash point. A first start, a won level and a settings
// change are each played once through the driver, frame by frame, noting what
// the store holds after every frame; a won level also beside a second copy of
// the game that has better progress on the same store. Then the same requests are replayed with
// the game killed (SIGKILL, by a preloaded shim) just before its first, second,
// third ... write, sync, truncation, rename or removal on the store's files.
// After every kill the store must hold exactly what it held at the end of one
// of the frames: never half of a step. It must open as our store without
// being moved aside, and a first start killed halfway is done again in full
// by the next start.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "../driver/driver_process.hpp"
#include "eng/log.hpp"
#include "sqlite_prefs.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using nlohmann::json;
using Values = std::map<std::string, eng::PrefValue>;

constexpr int kSeed = 5;

Values fromJson(const json& dump) {
    Values v;
    for (auto& [k, x] : dump.items()) {
        if (x.is_number_integer())
            v[k] = x.get<std::int32_t>();
        else
            v[k] = x.get<std::string>();
    }
    return v;
}

std::string show(const Values& v) {
    json j = json::object();
    for (const auto& [k, x] : v) {
        if (auto* i = std::get_if<std::int32_t>(&x))
            j[k] = *i;
        else
            j[k] = std::get<std::string>(x);
    }
    return j.dump();
}

// A session written down request by request; each request runs at most one
// frame, and `states` holds what the store held after each of them (the
// first entry: before the first).
struct Session {
    std::vector<json> requests;
    std::vector<Values> states;
};

// Every key of the store's file, read as it is committed (the driver's dump
// shows only what the game plays on: the device's and the playing child's).
Values committedStore(const fs::path& dir) {
    Values v;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW) {
                const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                if (sqlite3_column_type(s, 1) == SQLITE_INTEGER)
                    v[key] = static_cast<std::int32_t>(sqlite3_column_int64(s, 1));
                else
                    v[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return v;
}

class Recorder {
public:
    // `wholeStore`: note every key of the file after each request, not only
    // those the game plays on.
    Recorder(const fs::path& dir, Values initial, bool wholeStore = false)
        : game_(dir.string(), kSeed), dir_(dir), wholeStore_(wholeStore) {
        session.states.push_back(std::move(initial));
    }
    json send(const json& request) {
        json reply = game_.ask(request);
        session.requests.push_back(request);
        session.states.push_back(wholeStore_ ? committedStore(dir_)
                                             : fromJson(game_.ask({{"op", "prefs"}, {"dump", true}})["values"]));
        return reply;
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) send({{"op", "step"}, {"frames", 1}});
    }
    void tap(const std::string& object) {
        send({{"op", "frame"}, {"pointer", "down"}, {"object", object}});
        send({{"op", "frame"}, {"pointer", "up"}, {"object", object}});
    }
    DriverProcess& game() { return game_; }
    Session session;

private:
    DriverProcess game_;
    fs::path dir_;
    bool wholeStore_;
};

// Loads the battle and answers right until the victory screen shows.
void playLevelOne(Recorder& rec) {
    rec.send({{"op", "load"}, {"scene", 1}});
    for (int guard = 0; guard < 3000 && !rec.game().shown("HolderYouWon"); ++guard) {
        json g = rec.game().object("Generate")["fields"]["Generate"];
        if (!g["dozvola"].get<bool>() || !rec.game().shown("HolderZaTablu")) {
            rec.step(1);
            continue;
        }
        rec.step(10);
        rec.tap("rez" + std::to_string(g["pozGenerisanogResenja"].get<int>() + 1) + "dugme");
    }
}

// Runs the game on `dir` with the requests on its stdin; with killAt > 0 the
// shim kills it before that store call. Returns the number of store calls
// counted (for a run that was not killed) or -1 for a killed run.
long replay(const fs::path& dir, const std::vector<json>& requests, long killAt) {
    const fs::path script = dir.parent_path() / (dir.filename().string() + ".requests");
    {
        std::ofstream out(script);
        for (const auto& r : requests) out << r.dump() << "\n";
    }
    const fs::path countFile = dir.parent_path() / (dir.filename().string() + ".count");
    fs::remove(countFile);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string("LD_PRELOAD=") + SUMSIEGE_CRASH_SHIM);
    env.push_back("SUMSIEGE_CRASH_DIR=" + dir.string());
    env.push_back("SUMSIEGE_CRASH_COUNT=" + countFile.string());
    if (killAt > 0) env.push_back("SUMSIEGE_CRASH_AT=" + std::to_string(killAt));
    env.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::string seed = std::to_string(kSeed);
    std::vector<std::string> args = {SUMSIEGE_BINARY, "--headless", "--driver", "--seed", seed,
                                     "--data-dir", dir.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, script.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, SUMSIEGE_BINARY, &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (spawned != 0) {
        ADD_FAILURE() << "could not start the game";
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    std::ifstream in(countFile);
    long n = 0;
    in >> n;
    return n;
}

bool anyMovedAside(const fs::path& dir) {
    static const std::regex name(R"(prefs\.sqlite\.corrupt-.*)");
    for (const auto& e : fs::directory_iterator(dir))
        if (std::regex_match(e.path().filename().string(), name)) return true;
    return false;
}

// What the store holds as the next start finds it; fails the test when the
// store does not open as ours.
Values storeAfterCrash(const fs::path& dir) {
    eng::takeLogLines();
    Values v;
    {
        eng::SqlitePrefs prefs(dir / "prefs.sqlite");
        EXPECT_TRUE(prefs.isOpen());
        v = prefs.all();
    }
    for (const auto& line : eng::takeLogLines()) {
        EXPECT_EQ(line.find("not a valid"), std::string::npos) << line;
        EXPECT_EQ(line.find("could not"), std::string::npos) << line;
    }
    EXPECT_FALSE(anyMovedAside(dir));
    return v;
}

void copyStore(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) fs::copy(e.path(), to / e.path().filename());
}

// A second copy of the game on the folder, started before the replayed one;
// the replayed copy then finds the store in use.
using Beside = std::function<std::unique_ptr<DriverProcess>(const fs::path&)>;

// Replays the session killed at every store call in turn; `before` is the
// folder holding the store as the session found it (empty for a first start).
// `afterKill` sees the folder and what it held after each kill. With `beside`
// another copy has the store open through every replay.
void killAtEveryPoint(const std::string& name, const fs::path& before, const Session& s,
                      const std::function<void(const fs::path&, const Values&)>& afterKill = {},
                      const Beside& beside = {}) {
    const testing_support::TempDir runs{"crash-run"};
    const fs::path run = runs.sub("run");
    copyStore(before, run);
    std::unique_ptr<DriverProcess> other = beside ? beside(run) : nullptr;
    const long points = replay(run, s.requests, 0);
    other.reset();
    ASSERT_GT(points, 0);
    EXPECT_EQ(storeAfterCrash(run), s.states.back()) << "the whole session without a kill";
    std::cout << "[ crash    ] " << name << ": " << points << " kill points\n";

    for (long at = 1; at <= points; ++at) {
        SCOPED_TRACE(name + ": killed before store call " + std::to_string(at) + " of " +
                     std::to_string(points));
        copyStore(before, run);
        other = beside ? beside(run) : nullptr;
        EXPECT_EQ(replay(run, s.requests, at), -1) << "the game was not killed";
        // The other copy plays on after the kill and saves a step.
        if (other) other->ask({{"op", "prefs"}, {"set", {{"izdruge", 0}}}});
        other.reset();
        const Values got = storeAfterCrash(run);
        const bool known = std::find(s.states.begin(), s.states.end(), got) != s.states.end();
        EXPECT_TRUE(known) << "the store holds a state that no frame ended with: " << show(got);
        if (afterKill) afterKill(run, got);
    }
}

const char* const kFirstRunKeys[] = {"prvi",      "oduzimanje", "mnozenje", "deljenje", "omogucen1",
                                     "omogucen2", "omogucen3",  "nivo1",    "nivo2",    "nivo3",
                                     "zvuk",      "music",      "vibr",     "tezina"};

// What a first start (German device) must leave, whatever came before it.
void expectWholeFirstStart(const Values& v) {
    for (const char* key : kFirstRunKeys) {
        auto it = v.find(key);
        EXPECT_TRUE(it != v.end() && it->second == eng::PrefValue{1}) << key << " in " << show(v);
    }
    auto lang = v.find("jezik");
    EXPECT_TRUE(lang != v.end() && lang->second == eng::PrefValue{std::string("local_de")}) << show(v);
}

class CrashPoints : public ::testing::Test {
protected:
    void SetUp() override { eng::setLogToStderr(false); }
    void TearDown() override {
        eng::takeLogLines();
        eng::setLogToStderr(true);
    }
    fs::path dir(const std::string& name) { return tmp_.sub(name); }
    // A store as a finished first start leaves it, made through the driver.
    fs::path installedStore(const std::string& name, const json& extra = json::object()) {
        fs::path d = dir(name);
        json store = {{"prvi", 1},      {"oduzimanje", 1}, {"mnozenje", 1}, {"deljenje", 1},
                      {"omogucen1", 1}, {"omogucen2", 1},  {"omogucen3", 1}, {"nivo1", 1},
                      {"nivo2", 1},     {"nivo3", 1},      {"zvuk", 1},     {"music", 1},
                      {"vibr", 1},      {"tezina", 1},     {"jezik", "local_en"}, {"prviUlaz", "aaa"}};
        store.update(extra);
        DriverProcess game(d.string(), kSeed);
        game.ask({{"op", "prefs"}, {"set", store}});
        return d;
    }
    Values storeOf(const fs::path& d) {
        eng::SqlitePrefs prefs(d / "prefs.sqlite");
        return prefs.all();
    }

private:
    testing_support::TempDir tmp_{"crash"};
};

std::vector<json> firstStartRequests() {
    std::vector<json> r = {{{"op", "config"}, {"language", "German"}, {"locale", "de"}}};
    for (int i = 0; i < 6; ++i) r.push_back({{"op", "step"}, {"frames", 1}});
    return r;
}

TEST_F(CrashPoints, FirstStart) {
    const fs::path empty = dir("first-empty");
    Session s;
    {
        Recorder rec(dir("first-record"), {});
        rec.send(firstStartRequests()[0]);
        rec.step(6);
        s = rec.session;
    }
    expectWholeFirstStart(s.states.back());

    killAtEveryPoint("first start", empty, s, [&](const fs::path& run, const Values& got) {
        // The defaults and the device language are each all there or not at all.
        if (got.count("prvi")) {
            for (const char* key : kFirstRunKeys) EXPECT_TRUE(got.count(key)) << key << " in " << show(got);
        }
        if (got.count("prviUlaz")) {
            EXPECT_TRUE(got.count("jezik")) << show(got);
        }
        // The next start does what the killed one left undone.
        EXPECT_GE(replay(run, firstStartRequests(), 0), 0);
        expectWholeFirstStart(storeAfterCrash(run));
    });
}

TEST_F(CrashPoints, AWonLevel) {
    const fs::path before = installedStore("win-before");
    Session s;
    {
        const fs::path recDir = dir("win-record");
        copyStore(before, recDir);
        Recorder rec(recDir, storeOf(before));
        // Answer right until the victory screen shows, then take the menu button.
        playLevelOne(rec);
        ASSERT_TRUE(rec.game().shown("HolderYouWon"));
        rec.step(300);  // the star reveal
        rec.send({{"op", "frame"}, {"pointer", "down"}, {"object", "DugmeMenu"}});  // acts on the press
        rec.step(3);
        s = rec.session;
    }
    const Values& won = s.states.back();
    EXPECT_EQ(won.at("omogucen1"), eng::PrefValue{2});
    EXPECT_TRUE(won.count("zvezdica11"));
    EXPECT_TRUE(won.count("high1"));

    killAtEveryPoint("won level", before, s, [](const fs::path&, const Values& got) {
        // A win's unlock and stars go together.
        EXPECT_EQ(got.count("zvezdica11") == 1, got.at("omogucen1") == eng::PrefValue{2}) << show(got);
    });
}

// A copy killed anywhere in its win while a second copy, with level 1 already
// won better and more levels open, has the store open: the second copy's
// unlock, stars and best score are never lowered, and it saves on.
TEST_F(CrashPoints, AWonLevelBesideACopyThatDidBetter) {
    const json better = {{"omogucen1", 5}, {"zvezdica11", 3}, {"high1", 999}};
    const fs::path before = installedStore("beside-before", better);
    const Beside beside = [](const fs::path& d) {
        auto other = std::make_unique<DriverProcess>(d.string(), kSeed + 1);
        other->ask({{"op", "load"}, {"scene", 0}});
        return other;
    };
    Session s;
    {
        const fs::path recDir = dir("beside-record");
        copyStore(before, recDir);
        auto other = beside(recDir);
        Recorder rec(recDir, storeOf(before));
        playLevelOne(rec);
        ASSERT_TRUE(rec.game().shown("HolderYouWon"));
        EXPECT_LT(rec.game().object("Generate")["fields"]["Generate"]["skor"].get<int>(), 999);
        rec.step(300);
        s = rec.session;
    }
    const auto expectKept = [&](const fs::path&, const Values& got) {
        for (auto& [key, value] : better.items())
            EXPECT_EQ(got.at(key), eng::PrefValue{value.get<std::int32_t>()}) << key << " in " << show(got);
    };
    expectKept({}, s.states.back());
    killAtEveryPoint("won level beside another copy", before, s, expectKept, beside);
}

TEST_F(CrashPoints, ASettingsChange) {
    const fs::path before = installedStore("settings-before");
    Session s;
    {
        const fs::path recDir = dir("settings-record");
        copyStore(before, recDir);
        Recorder rec(recDir, storeOf(before));
        rec.step(3);
        rec.tap("DugmeSettings");
        rec.step(2);
        rec.tap("DugmeJezik");  // the next language, and every text reloaded
        rec.step(6);
        rec.tap("DugmeMusic");
        rec.tap("DugmeMath");
        rec.tap("DugmeHard");
        rec.tap("DugmeSubstraction");
        rec.step(2);
        s = rec.session;
    }
    const Values& changed = s.states.back();
    EXPECT_NE(changed.at("jezik"), eng::PrefValue{std::string("local_en")});
    EXPECT_EQ(changed.at("tezina"), eng::PrefValue{3});
    EXPECT_EQ(changed.at("oduzimanje"), eng::PrefValue{0});
    EXPECT_EQ(changed.at("music"), eng::PrefValue{2});

    killAtEveryPoint("settings change", before, s);
}

// Adding a child, switching to them and back, and removing children (the
// first child's removal moves the next child's progress under the game's own
// keys): each is one step, all there or not at all.
TEST_F(CrashPoints, ChildrenAddedSwitchedAndRemoved) {
    const fs::path before = installedStore("children-before", {{"zvezdica11", 3}, {"omogucen1", 2}});
    Session s;
    {
        const fs::path recDir = dir("children-record");
        copyStore(before, recDir);
        Recorder rec(recDir, storeOf(before), true);
        rec.send({{"op", "children"}, {"add", {{"name", "Ana"}, {"picture", 2}}}});
        rec.send({{"op", "children"}, {"use", 2}});
        rec.send({{"op", "prefs"}, {"set", {{"tezina", 2}, {"zvezdica12", 1}}}});
        rec.send({{"op", "children"}, {"add", {{"name", "Bo"}, {"picture", 5}}}});
        rec.send({{"op", "children"}, {"use", 1}});
        rec.send({{"op", "children"}, {"remove", 1}});
        rec.send({{"op", "children"}, {"remove", 3}});
        s = rec.session;
    }
    const Values& last = s.states.back();
    EXPECT_EQ(last.at("children.list"), eng::PrefValue{std::string("2")});
    EXPECT_EQ(last.at("tezina"), eng::PrefValue{2}) << "Ana's progress is under the game's own keys";
    EXPECT_EQ(last.count("zvezdica11"), 0u) << show(last);
    EXPECT_EQ(last.at("zvezdica12"), eng::PrefValue{1});

    killAtEveryPoint("children", before, s, [](const fs::path&, const Values& got) {
        // The list and the children's progress keys go together.
        const bool listed = got.count("children.list") == 1;
        EXPECT_EQ(listed, got.count("children.version") == 1) << show(got);
        if (listed && std::get<std::string>(got.at("children.list")) == "1,2") {
            EXPECT_TRUE(got.count("child2.nivo1")) << show(got);
        }
    });
}

}  // namespace
