// Names and labels fitted onto cards: each card's room (the "who is
// playing?" card's tag, the children page's card) keeps every name in any
// script inside its width, readable, on one line or broken at the space
// nearest its middle; right-to-left names are shaped, nothing else is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arabic_shaper.hpp"
#include "eng/utf8.hpp"
#include "menus/who_is_playing.hpp"
#include "screen_kit/card_text.hpp"

namespace {

using screen_kit::CardRoom;
using screen_kit::fitOnCard;
using screen_kit::textWidth;

std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
        out.push_back(text.substr(from, nl - from));
    out.push_back(text.substr(from));
    return out;
}

TEST(CardText, NamesFitTheirCardInAnyScriptAndBreakAtTheSpaceNearestTheMiddle) {
    const std::string arabic = "\xd9\x81\xd8\xa7\xd8\xb7\xd9\x85\xd8\xa9 \xd8\xa7\xd9\x84\xd8\xb2\xd9\x87\xd8\xb1\xd8\xa7\xd8\xa1";
    const std::string ming = "\xe6\x98\x8e", wang = "\xE7\x8E\x8B", xiaoHong = "\xE5\xB0\x8F\xE7\xBA\xA2";
    // The children page's card: one line down to three quarters of the size.
    const CardRoom page{3.1f, 0.36f, 0.36f, 0.27f};
    const CardRoom& tag = menus::kNameRoom;
    const struct {
        const char* label;
        const CardRoom& room;
        std::string name;
        std::string shown;  // "": only the number of lines is known
        std::size_t lines;
    } cases[] = {
        {"tag: short", tag, "Ana", "Ana", 1},
        {"tag: digits stay Latin", tag, "Ana 2", "Ana 2", 1},
        {"tag: long with a space", tag, "Charlotte Rose Marie", "Charlotte\nRose Marie", 2},
        {"tag: long without a space", tag, "Maximilianaleksandrovich", "Maximilianal\neksandrovich", 2},
        {"tag: 24 Chinese characters, the longest name", tag, times(ming, 24), "", 2},
        {"tag: Arabic", tag, arabic, eng::shapeArabic(arabic), 1},
        {"page: short", page, "Ana", "Ana", 1},
        {"page: at a space", page, "Maximiliana Wolfensteins", "Maximiliana\nWolfensteins", 2},
        {"page: the space nearest the middle", page, "Ana Maria de la Cruz Lopez", "Ana Maria de\nla Cruz Lopez", 2},
        {"page: no spaces, at the middle", page, wang + wang + times(xiaoHong, 5),
         wang + wang + times(xiaoHong, 2) + "\n" + times(xiaoHong, 3), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const screen_kit::CardText n = fitOnCard(c.name, c.room);
        if (!c.shown.empty()) {
            EXPECT_EQ(n.text, c.shown);
        }
        const std::vector<std::string> lines = linesOf(n.text);
        EXPECT_EQ(lines.size(), c.lines);
        for (const std::string& line : lines) EXPECT_LE(textWidth(line) * n.size, c.room.width + 1e-4f) << line;
        // Readable: never below the room's smallest one-line size on one
        // line, nor above its sizes.
        EXPECT_LE(n.size, lines.size() == 1 ? c.room.size : c.room.twoLineSize);
        if (lines.size() == 1) {
            EXPECT_GE(n.size, c.room.smallestOneLine);
        }
    }
    // The tag's two lines stay readable and fit its height.
    const screen_kit::CardText longest = fitOnCard(times(ming, 24), tag);
    EXPECT_GE(longest.size, 0.26f);
    EXPECT_LE(longest.size * 2, 0.8f);
    EXPECT_EQ(fitOnCard("", tag).text, "");
}

// A name's letters in reading order, spaces and the ellipsis left out; a
// card's text is first read back line by line from how it is drawn.
std::u32string lettersOf(const std::string& text, bool drawn) {
    std::u32string out;
    for (const std::string& line : linesOf(text))
        for (char32_t c : eng::decodeUtf8(drawn ? eng::unshapeArabic(line) : line))
            if (c != U' ' && c != U'\u2026') out += c;
    return out;
}

TEST(CardText, NamesTooLongForTwoReadableLinesAreCutAtTheSmallestSize) {
    const std::string longArabic = times("\xd9\x81\xd8\xa7\xd8\xb7\xd9\x85\xd8\xa9 ", 4) + "\xd8\xb9\xd9\x85\xd8\xb1";
    const std::string ming = "\xe6\x98\x8e";
    // The progress screen's button with the chosen child: a narrow card.
    const CardRoom chosen{2.1f, 0.36f, 0.36f, 0.27f};
    // A one-line room: no height for two lines at the smallest size.
    const CardRoom strip{2.1f, 0.36f, 0.2f, 0.27f};
    const CardRoom& tag = menus::kNameRoom;
    const struct {
        const char* label;
        const CardRoom& room;
        std::string name;
        bool cut;
        std::size_t lines;
    } cases[] = {
        {"chosen: a short name stays whole", chosen, "Ana", false, 1},
        {"chosen: two names fill two lines", chosen, "Maximiliana Wolfensteins", true, 2},
        {"chosen: no space", chosen, "Aleksandrabartholomewsky", true, 2},
        {"chosen: 24 Chinese characters", chosen, times(ming, 24), true, 2},
        {"chosen: Arabic", chosen, longArabic, true, 2},
        {"chosen: typed markup is letters", chosen, "<b>Ana</b>&amp;<i>Zoe</i>", true, 2},
        {"tag: 24 Chinese characters", tag, times(ming, 24), true, 2},
        {"tag: two lines at a readable size", tag, "Charlotte Rose Marie", false, 2},
        {"strip: cut on one line", strip, "Maximiliana Wolfensteins", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const screen_kit::CardText n = fitOnCard(c.name, c.room);
        const std::vector<std::string> lines = linesOf(n.text);
        EXPECT_EQ(lines.size(), c.lines) << n.text;
        EXPECT_GE(n.size, screen_kit::kSmallestNameSize);
        for (const std::string& line : lines) EXPECT_LE(textWidth(line) * n.size, c.room.width + 1e-4f) << line;
        // Cut at the end of the name with one ellipsis, in reading order:
        // what shows is the name's beginning, nothing reordered or lost before the cut.
        const std::u32string name = lettersOf(c.name, false), shown = lettersOf(n.text, true);
        EXPECT_EQ(n.text.find("\xE2\x80\xA6") != std::string::npos, c.cut) << n.text;
        if (c.cut) {
            EXPECT_LT(shown.size(), name.size());
            EXPECT_EQ(eng::unshapeArabic(lines.back()).rfind("\xE2\x80\xA6"),
                      eng::unshapeArabic(lines.back()).size() - 3)
                << "the ellipsis ends the last line";
        }
        EXPECT_EQ(name.substr(0, shown.size()), shown);
    }
}

TEST(CardText, OnlyTextsWithRightToLeftLettersAreShaped) {
    const std::string arabic = "\xD8\xB9\xD9\x85\xD8\xB1 2";  // عمر 2
    const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";  // שלום
    EXPECT_TRUE(screen_kit::holdsRightToLeft(arabic));
    EXPECT_TRUE(screen_kit::holdsRightToLeft(hebrew));
    EXPECT_EQ(screen_kit::drawn(arabic), eng::shapeArabic(arabic));
    EXPECT_NE(screen_kit::drawn(arabic), arabic);
    for (const std::string plain : {"Ana 2", "\xE5\xB0\x8F\xE6\x98\x8E", "<b>x</b>", "\xEF\xBB\xBF" "Ana", ""}) {
        EXPECT_FALSE(screen_kit::holdsRightToLeft(plain)) << plain;
        EXPECT_EQ(screen_kit::drawn(plain), plain);
    }
}

}  // namespace
