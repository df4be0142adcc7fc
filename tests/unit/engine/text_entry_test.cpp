// Typing into a field: the queue hands a frame its typed and composed text,
// the engine gives them only to a field taking text (where the keys that
// type characters are text, not the game's keys), and a frame's typing
// edits the field's text by characters of any script.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/engine.hpp"
#include "eng/input.hpp"
#include "eng/prefs.hpp"

namespace {

using eng::Key;

TEST(TextEntry, TheQueueHandsOutTypedTextOnceInOrderAndTheCompositionEachFrame) {
    eng::InputQueue q;
    q.textTyped("An");
    q.textTyped("x");
    q.keyPressed(Key::Backspace);  // in its place among the characters
    q.textTyped("a");
    q.textComposing("\xE5\xB0\x8F");  // an input method composing 小
    eng::FrameInput f = q.take(1.0 / 60);
    // The Backspace press appears twice: as a key and as \b in the typed text. Applied in order,
    // "Anx" loses its x and gains an a, which makes "Ana".
    EXPECT_EQ(f.input.typed, "Anx\ba");
    EXPECT_EQ(f.input.keysDown, std::vector<Key>{Key::Backspace});
    std::string field;
    eng::applyTyping(field, f.input, 24);
    EXPECT_EQ(field, "Ana");
    EXPECT_EQ(f.input.composing, "\xE5\xB0\x8F");
    f = q.take(1.0 / 60);
    EXPECT_EQ(f.input.typed, "");
    EXPECT_EQ(f.input.composing, "\xE5\xB0\x8F");  // still being composed
    // When the input method finishes, the composition is cleared and the character arrives as
    // typed text, so a frame does not show it in both places.
    q.textComposing("");
    q.textTyped("\xE5\xB0\x8F");
    f = q.take(1.0 / 60);
    EXPECT_EQ(f.input.typed, "\xE5\xB0\x8F");
    EXPECT_EQ(f.input.composing, "");
}

TEST(TextEntry, OnlyAFieldTakingTextSeesTypingAndItsKeysAreText) {
    eng::MemoryPrefs prefs;
    eng::Engine engine(prefs);
    engine.registerScene(0, [](eng::Scene&) {});
    engine.loadScene(0);
    engine.applyPendingLoad();
    auto frameWith = [&](const std::string& typed, std::vector<Key> down, std::vector<Key> up) {
        eng::FrameInput f;
        f.input.typed = typed;
        f.input.composing = "x";
        f.input.keysDown = std::move(down);
        f.input.keysUp = std::move(up);
        engine.frame(f);
        return engine.input();
    };
    const std::vector<Key> down = {Key::Space, Key::Digit1, Key::Enter, Key::Digit0,
                                   Key::Backspace, Key::Digit7, Key::Tab};
    const std::vector<Key> up = {Key::W, Key::Escape};

    eng::InputState seen = frameWith("a 107", down, up);
    EXPECT_EQ(seen.typed, "");
    EXPECT_EQ(seen.composing, "");
    EXPECT_EQ(seen.keysDown, down);
    EXPECT_EQ(seen.keysUp, up);

    engine.startTextEntry({{10, 20, 300, 60}, "Ana"});
    ASSERT_TRUE(engine.textEntry());
    EXPECT_EQ(engine.textEntry()->text, "Ana");
    seen = frameWith("a 107", down, up);
    EXPECT_EQ(seen.typed, "a 107");
    EXPECT_EQ(seen.composing, "x");
    EXPECT_EQ(seen.keysDown, (std::vector<Key>{Key::Enter, Key::Backspace, Key::Tab}));
    EXPECT_EQ(seen.keysUp, std::vector<Key>{Key::Escape});

    engine.stopTextEntry();
    EXPECT_FALSE(engine.textEntry());
    EXPECT_EQ(frameWith("b", {}, {}).typed, "");

    // A new scene: nothing types into the old one's field.
    engine.startTextEntry({{10, 20, 300, 60}, ""});
    engine.loadScene(0);
    engine.applyPendingLoad();
    EXPECT_FALSE(engine.textEntry());
}

// The limit counts characters, not bytes: with a limit of 3, two Chinese characters accept one of
// the two typed and end at nine bytes. Text with a broken sequence is refused as a whole, so the x
// before the stray byte is not added either.
TEST(TextEntry, TypingEditsByCharactersOfAnyScript) {
    const struct {
        const char* label;
        std::string before;
        std::string typed;
        std::size_t max;
        std::string after;
        bool changed;
    } cases[] = {
        {"latin", "An", "a", 24, "Ana", true},
        {"arabic letters are two bytes each", "\xD8\xB9\xD9\x84", "\xD9\x8A", 24,
         "\xD8\xB9\xD9\x84\xD9\x8A", true},
        {"backspace takes a whole Chinese character", "\xE5\xB0\x8F\xE6\x98\x8E", "\b", 24, "\xE5\xB0\x8F", true},
        {"in order: a backspace takes back what came before it", "An", "z\ba", 24, "Ana", true},
        {"backspaces past the start", "A", "\b\bB", 24, "B", true},
        {"a backspace makes room at the most characters", "abc", "d\bD", 3, "abD", true},
        {"markup is only characters", "", "<script>", 24, "<script>", true},
        {"the text stops at the most characters", "\xE5\xB0\x8F\xE5\xB0\x8F", "\xE6\x98\x8E\xE6\x98\x8E", 3,
         "\xE5\xB0\x8F\xE5\xB0\x8F\xE6\x98\x8E", true},
        {"backspace on an empty text", "", "\b\b", 24, "", false},
        {"broken UTF-8 is kept out", "Ana", "x\xC3", 24, "Ana", false},
        {"nothing typed", "Ana", "", 24, "Ana", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        eng::InputState in;
        in.typed = c.typed;
        std::string text = c.before;
        // The result tells whether the field changed: backspaces on an empty text give false,
        // while two backspaces and a B on "A" give true.
        EXPECT_EQ(eng::applyTyping(text, in, c.max), c.changed);
        EXPECT_EQ(text, c.after);
    }
}

}  // namespace
