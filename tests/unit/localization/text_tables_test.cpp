// Every shipped text table must have the shape the text loaders rely on: the
// root element first, then 26 texts addressed by position.

#include "xml_document.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kLanguageKeys[] = {
    "local_en", "local_ar", "local_ch", "local_cr", "local_da", "local_de", "local_el",
    "local_es", "local_fr", "local_in", "local_it", "local_ko", "local_ml", "local_pl",
    "local_pt", "local_rs", "local_sr", "local_sv", "local_tr", "local_vm"};

constexpr std::size_t kPositions = 26;
constexpr std::size_t kHowToPlay = 5;
constexpr std::size_t kBattleHint = 18;

std::string readTable(const std::string& key, bool* found) {
    std::ifstream in(std::string(SUMSIEGE_ASSET_DIR) + "/Lokalizacija/" + key + ".xml",
                     std::ios::binary);
    *found = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// True when text is well-formed UTF-8 (the shaper and the renderer expect it).
bool isUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > text.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += len;
    }
    return true;
}

std::string englishText(std::size_t position) {
    bool found = false;
    const auto doc = eng::parseXml(readTable("local_en", &found));
    return doc ? doc->firstChild().child(position).innerText() : std::string();
}

class TextTable : public testing::TestWithParam<const char*> {};

TEST_P(TextTable, HasRootFirstAndEveryPositionFilled) {
    bool found = false;
    const std::string text = readTable(GetParam(), &found);
    ASSERT_TRUE(found) << "missing table " << GetParam();
    ASSERT_TRUE(isUtf8(text));

    std::string error;
    const auto doc = eng::parseXml(text, &error);
    ASSERT_TRUE(doc) << "malformed XML: " << error;
    const eng::XmlNode root = doc->firstChild();
    ASSERT_TRUE(root.isElement()) << "something precedes the root element";
    ASSERT_GE(root.childCount(), kPositions);

    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const eng::XmlNode child = root.child(i);
        EXPECT_FALSE(child.isComment()) << "comment at position " << i;
        EXPECT_TRUE(child.isElement()) << "position " << i << " is not an element";
        EXPECT_FALSE(child.innerText().empty()) << "empty text at position " << i;
    }
}

// The two long texts are wrapped at spaces; a table that copied them from
// English, or lost them to a shifted position, shows up here.
TEST_P(TextTable, LongTextsAreTranslatedAndInPlace) {
    bool found = false;
    const auto doc = eng::parseXml(readTable(GetParam(), &found));
    ASSERT_TRUE(doc);
    const eng::XmlNode root = doc->firstChild();
    for (std::size_t pos : {kHowToPlay, kBattleHint}) {
        const std::string text = root.child(pos).innerText();
        EXPECT_GT(text.size(), 25u) << "position " << pos << " is too short: " << text;
        if (std::string(GetParam()) != "local_en") {
            EXPECT_NE(text, englishText(pos)) << "position " << pos << " not translated";
        }
    }
    // Short labels never carry a sentence.
    for (std::size_t pos = 0; pos < kPositions; ++pos) {
        if (pos == kHowToPlay || pos == kBattleHint || pos == 20) continue;
        EXPECT_LE(root.child(pos).innerText().size(), 40u) << "position " << pos;
    }
}

// The texts after the loaders' 26: the read-aloud switch, the verdict words
// and the four sentences. Each sentence names both numbers and the three
// answers once, and says no operator symbol.
TEST_P(TextTable, ReadAloudTextsAndVerdictsArePresent) {
    bool found = false;
    const auto doc = eng::parseXml(readTable(GetParam(), &found));
    ASSERT_TRUE(doc);
    const eng::XmlNode root = doc->firstChild();
    constexpr std::size_t kFirst = 26, kVerdictRight = 28, kVerdictNotYet = 29, kFirstSentence = 32, kCount = 36;
    ASSERT_GE(root.childCount(), kCount);
    // Labels, notes and verdicts are short: at most 40 characters.
    for (std::size_t pos = kFirst; pos < kFirstSentence; ++pos) {
        const std::string t = root.child(pos).innerText();
        const auto characters = std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; });
        EXPECT_LE(characters, 40) << "position " << pos << ": " << t;
    }
    for (std::size_t pos = kFirstSentence; pos < kCount; ++pos) {
        const std::string s = root.child(pos).innerText();
        for (const char* name : {"{a}", "{b}", "{1}", "{2}", "{3}"}) {
            const auto at = s.find(name);
            EXPECT_NE(at, std::string::npos) << name << " missing at position " << pos << ": " << s;
            if (at != std::string::npos) {
                EXPECT_EQ(s.find(name, at + 1), std::string::npos) << name << " twice: " << s;
            }
        }
        EXPECT_LT(s.find("{a}"), s.find("{b}")) << s;
        for (const char* symbol : {"+", "=", "\xC3\x97", "\xC3\xB7", " - ", " x "})
            EXPECT_EQ(s.find(symbol), std::string::npos) << symbol << " in " << s;
    }
    // The Serbian table keeps the board's original words; every other language
    // shows its own.
    const std::string right = root.child(kVerdictRight).innerText(), notYet = root.child(kVerdictNotYet).innerText();
    if (std::string(GetParam()) == "local_sr") {
        EXPECT_EQ(right, "Tacno");
        EXPECT_EQ(notYet, "NEZNALICEEEE!!!");
    } else {
        EXPECT_NE(right, "Tacno");
        EXPECT_NE(notYet, "NEZNALICEEEE!!!");
        EXPECT_NE(right, notYet);
    }
}

// The practice texts after the sentences: the menu button's label, the end
// screen's two counts and its word of praise, each in the table's own words.
TEST_P(TextTable, PracticeTextsArePresentAndTranslated) {
    bool found = false;
    const auto doc = eng::parseXml(readTable(GetParam(), &found));
    ASSERT_TRUE(doc);
    const eng::XmlNode root = doc->firstChild();
    constexpr std::size_t kFirst = 36, kPraise = 39, kCount = 40;
    ASSERT_GE(root.childCount(), kCount);
    for (std::size_t pos = kFirst; pos < kCount; ++pos) {
        const std::string t = root.child(pos).innerText();
        const auto characters = std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; });
        EXPECT_LE(characters, pos == kPraise ? 60 : 24) << "position " << pos << ": " << t;
    }
    if (std::string(GetParam()) != "local_en") {
        EXPECT_NE(root.child(kPraise).innerText(), englishText(kPraise)) << "praise not translated";
    }
}

// The "who is playing?" screen's title, the table's last text: short enough
// for one line over the children's cards, in the language's own words.
TEST_P(TextTable, WhoIsPlayingTitleIsShortAndTranslated) {
    bool found = false;
    const auto doc = eng::parseXml(readTable(GetParam(), &found));
    ASSERT_TRUE(doc);
    const eng::XmlNode root = doc->firstChild();
    constexpr std::size_t kTitle = 40;
    ASSERT_EQ(root.childCount(), 43u);
    const std::string t = root.child(kTitle).innerText();
    const auto characters = std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_GE(characters, 3) << t;
    EXPECT_LE(characters, 24) << t;
    if (std::string(GetParam()) != "local_en") {
        EXPECT_NE(t, englishText(kTitle)) << "not translated";
    }
}

// The practice end screen's "what grew" texts: translated, and the score's
// line keeps the sign and both numbers.
TEST_P(TextTable, PracticeEndNamesWhatGrew) {
    bool found = false;
    const auto doc = eng::parseXml(readTable(GetParam(), &found));
    ASSERT_TRUE(doc);
    const eng::XmlNode root = doc->firstChild();
    ASSERT_EQ(root.childCount(), 43u);
    const std::string stronger = root.child(41).innerText(), rise = root.child(42).innerText();
    EXPECT_FALSE(stronger.empty());
    for (const char* mark : {"{s}", "{a}", "{b}"}) EXPECT_NE(rise.find(mark), std::string::npos) << mark << " in " << rise;
    if (std::string(GetParam()) != "local_en") {
        EXPECT_NE(stronger, englishText(41)) << "not translated";
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TextTable, testing::ValuesIn(kLanguageKeys),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
