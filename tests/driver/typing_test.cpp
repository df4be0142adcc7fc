// Typing a child's name through the game binary: the driver's `type` request
// reaches the children page's name field the way a keyboard or an input
// method does, in any script, and the name is kept as the text it is.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "driver_process.hpp"

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using nlohmann::json;

namespace {

// The parents' question through the game binary: its answer typed with the
// number pad and the top row's digits, one taken back with Backspace, given
// with Enter.
TEST(TypingDriver, TheParentsQuestionTakesTheNumberKeys) {
    const fs::path dir = fs::temp_directory_path() / ("sum-siege-gate-keys-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        DriverProcess game(dir.string());
        game.ask({{"op", "prefs"}, {"set", {{"prvi", 1}, {"jezik", "local_en"}}}});
        game.ask({{"op", "load"}, {"scene", 0}});
        game.ask({{"op", "tap"}, {"object", "DugmeSettings"}});
        game.ask({{"op", "tap"}, {"object", "DugmeRoditelji"}});
        const json gate = game.object("ParentGate")["fields"]["ParentGate"];
        const std::string product = std::to_string(gate["prvi"].get<int>() * gate["drugi"].get<int>());
        bool pad = true;
        for (char c : product) {
            game.ask({{"op", "key"}, {"key", (pad ? "kp" : "") + std::string(1, c)}});
            pad = !pad;
        }
        game.ask({{"op", "key"}, {"key", "5"}});
        game.ask({{"op", "key"}, {"key", "backspace"}});
        EXPECT_EQ(game.object("ParentGate")["fields"]["ParentGate"]["unos"], product);
        game.ask({{"op", "key"}, {"key", "enter"}});
        game.ask({{"op", "step"}, {"frames", 2}});
        EXPECT_FALSE(game.shown("ParentGate"));
        EXPECT_TRUE(game.shown("ProgressScreen"));
    }
    fs::remove_all(dir);
}

TEST(TypingDriver, NamesInAnyScriptAreTypedIntoTheChildrenPage) {
    const fs::path dir = fs::temp_directory_path() / ("sum-siege-typing-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        DriverProcess game(dir.string());
        game.ask({{"op", "prefs"}, {"set", {{"prvi", 1}, {"jezik", "local_en"}}}});
        game.ask({{"op", "load"}, {"scene", 0}});
        // Nothing takes text on the menu: the typing goes nowhere.
        EXPECT_TRUE(game.ask({{"op", "type"}, {"text", "abc"}})["field"].is_null());
        game.ask({{"op", "tap"}, {"object", "DugmeSettings"}});
        game.ask({{"op", "tap"}, {"object", "DugmeRoditelji"}});
        const json gate = game.object("ParentGate")["fields"]["ParentGate"];
        for (char c : std::to_string(gate["prvi"].get<int>() * gate["drugi"].get<int>()))
            game.ask({{"op", "tap"}, {"object", std::string("Cifra") + c}});
        game.ask({{"op", "tap"}, {"object", "DugmeOk"}});
        game.ask({{"op", "tap"}, {"object", "DugmeDete"}});
        game.ask({{"op", "tap"}, {"object", "DugmeChildrenPage"}});

        const struct {
            const char* label;
            std::string typed;
            std::string composing;
        } names[] = {
            {"arabic", "\xD9\x84\xD9\x8A\xD9\x84\xD9\x89", ""},                       // ليلى
            {"chinese through an input method", "\xE7\x8E\x8B\xE5\xB0\x8F\xE7\xBA\xA2",  // 王小红
             "wang"},
            {"markup", "<script>x</script>", ""},
        };
        int picture = 3;
        for (const auto& n : names) {
            SCOPED_TRACE(n.label);
            game.ask({{"op", "tap"}, {"object", "DugmeDodaj"}});
            if (!n.composing.empty()) {
                // What an input method is putting together shows and is not typed yet.
                json f = game.ask({{"op", "type"}, {"composing", n.composing}})["field"];
                EXPECT_EQ(f["text"], "");
                EXPECT_EQ(game.object("ImeTekst")["text"], n.composing);
            }
            json field = game.ask({{"op", "type"}, {"text", n.typed}})["field"];
            ASSERT_TRUE(field.is_object());
            EXPECT_EQ(field["text"], n.typed);
            EXPECT_LT(field["area"][0].get<double>(), field["area"][2].get<double>());
            game.ask({{"op", "key"}, {"key", "backspace"}});
            // Backspace took the last character, whole: typed again, the name is whole again.
            std::size_t last = n.typed.size() - 1;
            while ((static_cast<unsigned char>(n.typed[last]) & 0xC0) == 0x80) --last;
            EXPECT_EQ(game.object("ChildrenPage")["fields"]["ChildrenPage"]["ime"], n.typed.substr(0, last));
            game.ask({{"op", "type"}, {"text", n.typed.substr(last)}});
            game.ask({{"op", "tap"}, {"object", "DugmeSlika" + std::to_string(++picture)}});
            game.ask({{"op", "tap"}, {"object", "DugmeSacuvaj"}});
            const json list = game.ask({{"op", "children"}})["children"];
            EXPECT_EQ(list.back()["name"], n.typed);
            EXPECT_EQ(list.back()["picture"], picture - 1);
        }
        EXPECT_EQ(game.ask({{"op", "children"}})["children"].size(), 4u);
    }
    fs::remove_all(dir);
}

}  // namespace
