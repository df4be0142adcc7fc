// Every shipped text table must have the shape the text loaders rely on: the
// root element first, then 30 texts addressed by position.

#include "xml_document.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kLanguageKeys[] = {
    "local_en", "local_ar", "local_ch", "local_cr", "local_da", "local_de", "local_el",
    "local_es", "local_fr", "local_in", "local_it", "local_ko", "local_ml", "local_pl",
    "local_pt", "local_rs", "local_sr", "local_sv", "local_tr", "local_vm"};

constexpr std::size_t kPositions = 30;
constexpr std::size_t kHowToPlay = 5;
constexpr std::size_t kBattleHint = 18;
constexpr std::size_t kPracticePraise = 29;  // the practice end screen's word of praise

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
    if (std::string(GetParam()) != "local_en") {
        EXPECT_NE(root.child(kPracticePraise).innerText(), englishText(kPracticePraise)) << "praise not translated";
    }
    // Short labels never carry a sentence.
    for (std::size_t pos = 0; pos < kPositions; ++pos) {
        if (pos == kHowToPlay || pos == kBattleHint || pos == 20 || pos == kPracticePraise) continue;
        EXPECT_LE(root.child(pos).innerText().size(), 40u) << "position " << pos;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TextTable, testing::ValuesIn(kLanguageKeys),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
