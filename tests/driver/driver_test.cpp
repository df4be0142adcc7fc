// The game binary spoken to over its JSON-lines driver, as an automation
// client would: every request gets exactly one reply line, bad requests get an
// error and the driver goes on, and the saved progress outlives the process.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What one finished run left behind. Since each request gets one reply line, replies[i] answers
// the request at index i, and the tests below index by that position.
struct DriverRun {
    std::vector<json> replies;
    std::string stderrText;
};

// Unlike DriverProcess, which talks back and forth, this fixture hands over a whole list of
// requests at once. A request therefore cannot depend on an earlier reply; tests that need that
// use DriverProcess.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir / "data"); }

    // Writes the requests to a file, runs the game through the shell with its three streams
    // redirected, waits for it to end and reads the output back. The in, out and err files are
    // overwritten on each call, but the data folder is kept, so a second call in the same test
    // acts as a restart on the same store. The fixed seed makes runs repeatable.
    DriverRun drive(const std::vector<std::string>& requests) {
        fs::path in = dir / "in.jsonl", out = dir / "out.jsonl", err = dir / "err.txt";
        {
            // The inner block closes the stream, which flushes it, before the game opens the file.
            // Without that the game could read a cut-off list.
            std::ofstream f(in);
            for (auto& r : requests) f << r << "\n";
        }
        std::string cmd = std::string(SUMSIEGE_BINARY) + " --headless --driver --seed 7 --data-dir '" +
                          (dir / "data").string() + "' < '" + in.string() + "' > '" + out.string() + "' 2> '" +
                          err.string() + "'";
        int rc = std::system(cmd.c_str());
        // Zero is expected whether the run stops at a quit request or simply at the end of its
        // input, as several tests send no quit. EXPECT rather than ASSERT, since ASSERT needs a
        // function that returns void.
        EXPECT_EQ(rc, 0) << cmd;
        DriverRun run;
        std::ifstream f(out);
        // Each line must parse as JSON by itself; parse throws otherwise, so stray text on
        // standard output fails the test.
        std::string line;
        while (std::getline(f, line)) run.replies.push_back(json::parse(line));
        std::ifstream e(err);
        std::stringstream ss;
        ss << e.rdbuf();
        run.stderrText = ss.str();
        return run;
    }

    testing_support::TempDir tmp{"driver"};
    const fs::path dir = tmp.path();
};

TEST_F(DriverTest, EveryRequestGetsExactlyOneReply) {
    auto run = drive({
        R"({"op":"state"})",
        R"(this is not json)",
        R"({"op":"fly"})",
        R"({"noop":1})",
        R"({"op":"step","frames":"many"})",
        R"({"op":"load","scene":42})",
        R"({"op":"config","seed":3,"width":1280,"height":720,"language":"German","locale":"de","draws":[1,2]})",
        R"({"op":"rng"})",
        R"({"op":"load","scene":1})",
        R"({"op":"step","seconds":0.5})",
        R"({"op":"state"})",
        R"({"op":"find","name":"no such object"})",
        R"({"op":"tap","object":"no such object"})",
        R"({"op":"tap","x":10,"y":10})",
        R"({"op":"key","key":"escape"})",
        R"({"op":"key","key":"f13"})",
        R"({"op":"frame","pointer":"up","x":5,"y":5,"keys_up":["w"]})",
        R"({"op":"frame","touch":{"phase":"began","x":100,"y":100},"app_pause":true})",
        R"({"op":"message","object":"HolderYouWon","name":"NoSuchMessage","arg":[1,1]})",
        R"({"op":"overlay"})",
        R"({"op":"log"})",
        R"({"op":"quit"})",
        R"({"op":"state"})",
    });
    // Everything after quit is not read.
    ASSERT_EQ(run.replies.size(), 22u);
    // Indexed like the requests. The refusals are 1 to 5, 12 and 15. Finding nothing is a good
    // answer with an empty list (11), while tapping an object that does not exist is an error
    // (12). A message nobody takes is also ok, with "delivered" false (18).
    const std::vector<bool> expectOk = {true, false, false, false, false, false, true, true, true, true, true,
                                        true, false, true, true, false, true, true, true, true, true, true};
    for (std::size_t i = 0; i < expectOk.size(); ++i) {
        EXPECT_EQ(run.replies[i]["ok"].get<bool>(), expectOk[i]) << i << ": " << run.replies[i].dump();
        if (!expectOk[i]) {
            EXPECT_TRUE(run.replies[i]["error"].is_string()) << i;
        }
    }
    EXPECT_EQ(run.replies[10]["scene"], 1);
    // The time is one 60th-second frame past the half second asked for: 0.5 + 0.016667 = 0.516667.
    // The step at index 4 was refused and adds nothing.
    EXPECT_NEAR(run.replies[10]["time"].get<double>(), 0.5 + 1.0 / 60, 1e-6);
    EXPECT_TRUE(run.replies[11]["objects"].empty());
    EXPECT_FALSE(run.replies[18]["delivered"].get<bool>());
    EXPECT_TRUE(run.replies[20]["lines"].is_array());
}

// Each drive() call is its own process on the same data folder, so the values can only come from
// the file. Numbers and strings keep their type, and a key that was never set reads as null rather
// than as an error.
TEST_F(DriverTest, StoredValuesSurviveARestart) {
    auto first = drive({R"({"op":"prefs","set":{"tezina":3,"jezik":"local_de","nivo3":12}})", R"({"op":"quit"})"});
    ASSERT_EQ(first.replies.size(), 2u);
    auto second = drive({R"({"op":"prefs","get":["tezina","jezik","nivo3","missing"]})"});
    ASSERT_EQ(second.replies.size(), 1u);
    const json& v = second.replies[0]["values"];
    EXPECT_EQ(v["tezina"], 3);
    EXPECT_EQ(v["jezik"], "local_de");
    EXPECT_EQ(v["nivo3"], 12);
    EXPECT_TRUE(v["missing"].is_null());
}

TEST_F(DriverTest, AGarbageStoreIsMovedAsideAndTheGameStillStarts) {
    const std::string garbage = "this is no database, just a child's drawing";
    {
        // Binary mode, here and when reading back, so that the comparison below is byte for byte.
        std::ofstream f(dir / "data" / "prefs.sqlite", std::ios::binary);
        f << garbage;
    }
    auto run = drive({R"({"op":"prefs","set":{"tezina":2}})", R"({"op":"prefs","get":["tezina"]})"});
    ASSERT_EQ(run.replies.size(), 2u);
    EXPECT_EQ(run.replies[1]["values"]["tezina"], 2);
    // Exactly one file must have been set aside, with its content untouched. The name after the
    // prefix is not fixed, so the folder is searched by prefix.
    int moved = 0;
    for (auto& e : fs::directory_iterator(dir / "data")) {
        std::string name = e.path().filename().string();
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0) {
            ++moved;
            std::ifstream f(e.path(), std::ios::binary);
            std::stringstream ss;
            ss << f.rdbuf();
            EXPECT_EQ(ss.str(), garbage);
        }
    }
    EXPECT_EQ(moved, 1);
    EXPECT_NE(run.stderrText.find("not a valid preferences store"), std::string::npos) << run.stderrText;
}

// The driver plays the native plug-in's part: its messages reach the receiver
// in the battle scene by the receiver's object name.
TEST_F(DriverTest, TheNativePluginsMessagesReachTheReceiver) {
    // The order carries the test: the first state is read between UgasiZvukVideo and
    // VratiZvukPosleVidea and must show volume 0, the second after both and must show 1. Likewise
    // kolajder is looked up after Prikazan but before ZavrsenVideo.
    auto run = drive({
        R"({"op":"load","scene":1})",
        R"({"op":"message","object":"Komunikacija_skripta","name":"OnlineDaNe","arg":"da"})",
        R"({"op":"message","object":"Komunikacija_skripta","name":"UgasiZvukVideo","arg":""})",
        R"({"op":"state"})",
        R"({"op":"message","object":"Komunikacija_skripta","name":"Prikazan","arg":""})",
        R"({"op":"find","name":"kolajder"})",
        R"({"op":"message","object":"Komunikacija_skripta","name":"ZavrsenVideo","arg":""})",
        R"({"op":"message","object":"Komunikacija_skripta","name":"VratiZvukPosleVidea","arg":""})",
        R"({"op":"state"})",
        R"({"op":"find","name":"Komunikacija_skripta"})",
        R"({"op":"log"})",
    });
    // Stops the test if a reply is missing, since the fixed positions below would otherwise read
    // past the end.
    ASSERT_EQ(run.replies.size(), 11u);
    for (const json& r : run.replies) EXPECT_TRUE(r["ok"].get<bool>()) << r.dump();
    EXPECT_EQ(run.replies[3]["masterVolume"], 0.0);
    EXPECT_TRUE(run.replies[5]["objects"][0]["activeInHierarchy"].get<bool>());
    EXPECT_EQ(run.replies[8]["masterVolume"], 1.0);
    EXPECT_EQ(run.replies[8]["scene"], 1);
    EXPECT_TRUE(run.replies[9]["objects"][0]["fields"]["Komunikacija"]["online_i_ima_video_reklame"].get<bool>());
    // No victory screen is showing: the reward goes nowhere.
    bool notDelivered = false;
    // The message requests all answered ok, so the lost reward is looked for in the log. One
    // matching line is enough.
    for (const json& l : run.replies[10]["lines"])
        notDelivered |= l.get<std::string>().find("not delivered") != std::string::npos;
    EXPECT_TRUE(notDelivered) << run.replies[10].dump();
}

}  // namespace

namespace {

// Integers that do not fit their field, draws outside the range the game asks
// for, steps longer than ten minutes (or than ten minutes of frames at 60 a
// second, whatever the frame step), frame steps outside a millisecond to a
// second and keys an op does not know (a misspelling) are refused, naming
// what is wrong, and a refused request changes nothing.
TEST_F(DriverTest, BadArgumentsAreRefusedAndChangeNothing) {
    // One request and its expected fate. errorPart must occur in the error text, and is left empty
    // and not looked at when ok is true.
    struct Case {
        const char* request;
        bool ok;
        const char* errorPart;  // for refusals
    };
    // Several values would look valid if cut to 32 bits: 4294967396 is 2^32 + 100 and would become
    // width 100, 4294967297 would become 1. Time and frame limits are tried separately: 601 frames
    // at dt 1 are 601 seconds, too long, while 600 are just allowed; 600 seconds at dt 0.001 are
    // 600000 frames, over the 36000 limit although the time fits. Some refused requests also hold
    // good values, such as width 800 beside a bad height, which must not be applied either.
    const std::vector<Case> cases = {
        {R"({"op":"config","width":1280,"height":720})", true, ""},
        {R"({"op":"config","width":4294967396})", false, "width"},
        {R"({"op":"config","height":-720,"width":800})", false, "height"},
        {R"({"op":"config","seed":-1})", false, "seed"},
        {R"({"op":"config","seed":18446744073709551615})", true, ""},
        {R"({"op":"config","draws":[1,2147483648]})", false, "draws"},
        {R"({"op":"step","frames":4294967297})", false, "frames"},
        {R"({"op":"step","frames":-1})", false, "frames"},
        {R"({"op":"load","scene":4294967297})", false, "scene"},
        {R"({"op":"step","seconds":601})", false, "ten minutes"},
        {R"({"op":"step","frames":36001})", false, "ten minutes"},
        {R"({"op":"step","frames":601,"dt":1})", false, "ten minutes"},
        {R"({"op":"step","frames":600,"dt":1})", true, ""},
        {R"({"op":"touch_me","frames":1})", false, "unknown op"},
        {R"({"op":"step","dt":1e-9,"seconds":1})", false, "dt"},
        {R"({"op":"tap","x":10,"y":10,"dt":0})", false, "dt"},
        {R"({"op":"step","frames":1,"dt":1.5})", false, "dt"},
        {R"({"op":"step","seconds":600,"dt":0.001})", false, "36000"},
        {R"({"op":"step","frames":36001,"dt":0.001})", false, "36000"},
        {R"({"op":"step","seconds":1,"dt":0.001})", true, ""},
        {R"({"op":"config","sede":3})", false, "\"sede\""},
        {R"({"op":"config","seed":3,"width":1280,"heigth":720})", false, "\"heigth\""},
        {R"({"op":"config","clock":{"unix_ms":1,"utc_ofset":60}})", false, "\"utc_ofset\""},
        {R"({"op":"state","verbose":true})", false, "\"verbose\""},
        {R"({"op":"step","frames":1,"object":"Gee"})", false, "\"object\""},
        {R"({"op":"frame","touch":{"phase":"began","x":1,"y":2,"phse":"ended"}})", false, "\"phse\""},
    };
    // A state request follows each case, so case i has its reply at 2 * i and the state after it
    // at 2 * i + 1.
    std::vector<std::string> requests;
    for (const auto& c : cases) {
        requests.push_back(c.request);
        requests.push_back(R"({"op":"state"})");
    }
    auto run = drive(requests);
    ASSERT_EQ(run.replies.size(), requests.size());
    // Starts as the state after case 0. That case has to be an accepted one, because a refusal
    // there would be compared with itself.
    json before = run.replies[1];
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const json& reply = run.replies[2 * i];
        const json& state = run.replies[2 * i + 1];
        SCOPED_TRACE(cases[i].request);
        EXPECT_EQ(reply["ok"].get<bool>(), cases[i].ok) << reply.dump();
        if (!cases[i].ok) {
            EXPECT_NE(reply["error"].get<std::string>().find(cases[i].errorPart), std::string::npos) << reply.dump();
            // Compares the whole state object, so a change in any value it reports counts, not
            // just the one the request named.
            EXPECT_EQ(state, before);  // nothing changed
        }
        // Moves on after accepted cases too, since they may change the state and the next refusal
        // has to be measured from there.
        before = state;
    }
    EXPECT_EQ(run.replies[1]["screen"], json({1280, 720}));
    // The refused draws list began with a valid 1; a queue length of 0 shows that the list was not
    // taken in part.
    EXPECT_EQ(run.replies.back()["queuedDraws"], 0);
    // Case 12 is the accepted 600-frame step and case 11 the refusal before it, so the difference
    // is that step alone. These positions are fixed numbers: a case inserted above them shifts
    // both, and the one used below.
    EXPECT_EQ(run.replies[2 * 12 + 1]["frame"].get<int>() - run.replies[2 * 11 + 1]["frame"].get<int>(), 600);
    EXPECT_EQ(run.replies[2 * 19]["frames"], 1000);  // one second at a millisecond a frame
}

// A request is parsed and freed by recursion: one nested a hundred thousand
// levels deep (600 KB, within the line limit) would overflow the stack. It is
// refused from its bytes, brackets inside strings do not count, a request at
// the limit still reaches its op, and the game plays on.
TEST_F(DriverTest, ARequestNestedTooDeeplyIsRefusedAndTheGamePlaysOn) {
    auto nested = [](std::size_t levels, const std::string& open, const std::string& close) {
        std::string out;
        for (std::size_t i = 0; i < levels; ++i) out += open;
        out += "1";
        for (std::size_t i = 0; i < levels; ++i) out += close;
        return out;
    };
    const std::string brackets(200, '[');
    auto run = drive({
        R"({"op":"state","a":)" + nested(100000, R"({"a":)", "}") + "}",
        R"({"op":"state","a":)" + nested(100000, "[", "]") + "}",
        // 31 levels of arrays inside the request's own object: 32 in all.
        R"({"op":"state","a":)" + nested(31, "[", "]") + "}",
        R"({"op":"find","name":"a \")" + brackets + R"({{{"})",
        R"({"op":"load","scene":1})",
        R"({"op":"step","seconds":1})",
        R"({"op":"state"})",
    });
    ASSERT_EQ(run.replies.size(), 7u);
    for (int i : {0, 1}) {
        EXPECT_FALSE(run.replies[i]["ok"].get<bool>()) << i;
        EXPECT_NE(run.replies[i]["error"].get<std::string>().find("nests deeper than 32"), std::string::npos)
            << run.replies[i].dump();
    }
    // Past the depth check: refused by the op for its unknown key.
    EXPECT_NE(run.replies[2]["error"].get<std::string>().find("\"a\""), std::string::npos) << run.replies[2].dump();
    EXPECT_TRUE(run.replies[3]["ok"].get<bool>()) << run.replies[3].dump();
    EXPECT_TRUE(run.replies[3]["objects"].empty());
    EXPECT_TRUE(run.replies[6]["ok"].get<bool>());
    EXPECT_EQ(run.replies[6]["scene"], 1);
}

// The queued numbers all fit an int, so config accepts them; whether they suit a draw shows only
// when the game asks with its range. The load that uses them then reports the error, and the range
// check below covers the values the game was really given.
TEST_F(DriverTest, AQueuedDrawOutsideTheAskedRangeNeverReachesTheGame) {
    auto run = drive({
        R"({"op":"config","draws":[2147483647,-2147483648,2147483647]})",
        R"({"op":"load","scene":1})",
        R"({"op":"rng"})",
        R"({"op":"state"})",
        R"({"op":"step","frames":30})",
        R"({"op":"find","name":"jednacina"})",
    });
    ASSERT_EQ(run.replies.size(), 6u);
    EXPECT_TRUE(run.replies[0]["ok"].get<bool>());
    EXPECT_FALSE(run.replies[1]["ok"].get<bool>());
    EXPECT_NE(run.replies[1]["error"].get<std::string>().find("outside"), std::string::npos) << run.replies[1].dump();
    const json& calls = run.replies[2]["calls"];
    ASSERT_FALSE(calls.empty());
    for (const json& c : calls) {
        // The upper bound is exclusive: min 1 and max 4 allow 1, 2 and 3. When max is not above
        // min, as with 5 and 5, the only right value is min.
        const int v = c["value"], lo = c["min"], hi = c["max"];
        EXPECT_TRUE(hi <= lo ? v == lo : (v >= lo && v < hi)) << c.dump();
    }
    // The load answered with an error, yet the scene is 1 and the 30 frames after it run: a
    // refused draw does not stop the game.
    EXPECT_EQ(run.replies[3]["scene"], 1);
    EXPECT_TRUE(run.replies[4]["ok"].get<bool>());
    EXPECT_NE(run.stderrText.find("refused"), std::string::npos);
}

}  // namespace
