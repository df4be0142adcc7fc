// The board read aloud through the driver: with "glasno" on, a battle says the
// equation with its three answers, the verdict of each answer and the next
// equation, in the child's language and that table's voice; the driver's
// "speech" op hands out what was said since it was last asked.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "driver_process.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using nlohmann::json;

namespace {

class SpeechTest : public ::testing::Test {
protected:
    testing_support::TempDir tmp{"speech"};
    const fs::path dir = tmp.path();
};

// The numbers on the board, read off its texts as a child sees them.
std::vector<std::string> boardNumbers(DriverProcess& game) {
    std::istringstream eq(game.object("jednacina")["text"].get<std::string>());
    std::string a, sign, b;
    eq >> a >> sign >> b;
    std::vector<std::string> out{a, b};
    for (int i = 1; i <= 3; ++i) out.push_back(game.object("rez" + std::to_string(i) + "tekst")["text"]);
    return out;
}

// The numbers of a sentence, in the order said.
std::vector<std::string> numbersIn(const std::string& s) {
    std::vector<std::string> out;
    std::string n;
    for (char c : s + " ") {
        if (c >= '0' && c <= '9') {
            n += c;
        } else if (!n.empty()) {
            out.push_back(n);
            n.clear();
        }
    }
    return out;
}

TEST_F(SpeechTest, ABattleReadAloudSaysTheEquationTheAnswersAndTheVerdict) {
    struct Case {
        const char* language;
        const char* voice;
        int level;
        const char* word;  // the operation's word in the sentence
        const char* notYet;
        const char* right;
    };
    const Case cases[] = {
        {"local_en", "en", 1, " plus ", "Not yet. Try again!", "Right!"},
        {"local_ar", "ar", 4, " ناقِصُ ", "لَيْسَ بَعْدُ. حاوِلْ مَرَّةً أُخْرى!", "صَحيح!"},
        {"local_ch", "cmn-latn-pinyin", 11, " 乘以 ", "再想想，再试一次！", "答对了！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        fs::remove_all(dir);
        DriverProcess game(dir.string());
        game.ask({{"op", "prefs"},
                  {"set",
                   {{"prvi", 1}, {"oduzimanje", 1}, {"mnozenje", 1}, {"deljenje", 1}, {"tezina", 1}, {"nivo1", c.level},
                    {"zvuk", 1}, {"music", 0}, {"glasno", 1}, {"jezik", c.language}, {"prviUlaz", "aaa"}}}});
        game.ask({{"op", "load"}, {"scene", 1}});
        game.step(40);
        auto said = [&] { return game.ask({{"op", "speech"}})["spoken"]; };
        auto expectEquation = [&](const json& u) {
            const std::string text = u["text"];
            EXPECT_EQ(numbersIn(text), boardNumbers(game)) << text;
            EXPECT_NE(text.find(c.word), std::string::npos) << text;
            EXPECT_EQ(u["language"], c.language);
            EXPECT_EQ(u["voice"], c.voice);
        };
        json first = said();
        ASSERT_EQ(first.size(), 1u) << first.dump();
        expectEquation(first[0]);
        EXPECT_TRUE(said().empty()) << "each sentence is handed out once";

        json g = game.object("Generate")["fields"]["Generate"];
        const int right = g["pozGenerisanogResenja"].get<int>();
        game.tap("rez" + std::to_string((right + 1) % 3 + 1) + "dugme");
        game.step(150);
        json wrong = said();
        ASSERT_EQ(wrong.size(), 2u) << wrong.dump();
        EXPECT_EQ(wrong[0]["text"], c.notYet);
        EXPECT_EQ(wrong[0]["voice"], c.voice);
        expectEquation(wrong[1]);

        g = game.object("Generate")["fields"]["Generate"];
        game.tap("rez" + std::to_string(g["pozGenerisanogResenja"].get<int>() + 1) + "dugme");
        game.step(60);
        json next = said();
        ASSERT_EQ(next.size(), 2u) << next.dump();
        EXPECT_EQ(next[0]["text"], c.right);
        expectEquation(next[1]);
        game.ask({{"op", "quit"}});
    }
}

}  // namespace
