#include "arabic_shaper.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "eng/resources.hpp"
#include "eng/utf8.hpp"
#include "xml_document.hpp"

namespace {

// "U+FE94 U+FEF4 ..." for a readable comparison; decodes well-formed UTF-8 only.
std::string codePoints(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        unsigned c = len == 1 ? b : b & (0xFF >> (len + 1));
        for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
        i += len;
        char buf[12];
        std::snprintf(buf, sizeof buf, "%sU+%04X", out.empty() ? "" : " ", c);
        out += buf;
    }
    return out;
}

struct ShapeCase {
    const char* name;
    const char* input;
    const char* expected;  // code points of the visual order, left to right
};
std::ostream& operator<<(std::ostream& os, const ShapeCase& c) { return os << c.name; }

// Joining: alef, reh, thal, waw and teh marbuta join only to the letter before
// them, so the letter after them starts a new group. The visual order is the
// logical order reversed for a right-to-left line.
const ShapeCase kCases[] = {
    // alef isolated, lam initial, ain medial, reh final | beh initial, yeh medial,
    // teh marbuta final.
    {"word_with_non_joiners", "العربية",
     "U+FE94 U+FEF4 U+FE91 U+FEAE U+FECC U+FEDF U+FE8D"},
    // seen initial, lam-alef ligature final (no filler left behind), meem isolated.
    {"lam_alef_inside_word", "سلام", "U+FEE1 U+FEFC U+FEB3"},
    {"lam_alef_alone", "لا", "U+FEFB"},
    // Fatha, damma, tanween and superscript alef are dropped; they must not
    // keep lam and alef from forming their ligature.
    {"harakat_removed", "سَلَامٌ", "U+FEE1 U+FEFC U+FEB3"},
    {"haraka_between_lam_and_alef", "لَا", "U+FEFB"},
    // heh initial, thal final, alef isolated; U+0670 after heh removed.
    {"superscript_alef_removed", "هٰذا", "U+FE8D U+FEAC U+FEEB"},
    // The music label with its track suffix: the number stays on the left.
    {"digit_after_arabic_word", "موسيقى 2",
     "U+0662 U+0020 U+FEF0 U+FED8 U+FEF4 U+FEB3 U+FEEE U+FEE3"},
    {"multi_digit_number_keeps_its_order", "لا 12", "U+0661 U+0662 U+0020 U+FEFB"},
    {"brackets_mirrored", "(لا)", "U+0028 U+FEFB U+0029"},
    // Each line is reordered on its own and the lines stay top to bottom.
    {"lines_shaped_separately", "سلام\nلا", "U+FEE1 U+FEFC U+FEB3 U+000A U+FEFB"},
    {"empty_line_kept", "لا\n\nلا", "U+FEFB U+000A U+000A U+FEFB"},
    // Text without right-to-left letters keeps its order; only digits change.
    {"latin_keeps_order", "2 Music", "U+0662 U+0020 U+004D U+0075 U+0073 U+0069 U+0063"},
    {"digits_only", "0123456789",
     "U+0660 U+0661 U+0662 U+0663 U+0664 U+0665 U+0666 U+0667 U+0668 U+0669"},
    {"malformed_utf8_replaced", "a\xC3(\xE2\x82",
     "U+0061 U+FFFD U+0028 U+FFFD"},
};

class ShapeArabic : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeArabic, GivesPresentationFormsInVisualOrder) {
    EXPECT_EQ(codePoints(eng::shapeArabic(GetParam().input)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeArabic, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeArabicEdges, EmptyStaysEmpty) { EXPECT_EQ(eng::shapeArabic(""), ""); }

// What a screen reader gets back from a shaped text: the text as written,
// but for the harakat the shaper drops and the digits it turns Arabic-Indic.
std::string asShaperKeepsIt(const std::string& text) {
    std::string out;
    for (char32_t c : eng::decodeUtf8(text)) {
        if ((c >= 0x064B && c <= 0x065F) || c == 0x0670) continue;
        eng::appendUtf8(out, c >= '0' && c <= '9' ? 0x0660 + (c - '0') : c);
    }
    return out;
}

// A table's text as the game shows it: its marks ("{n}", "{p}") filled in
// with numbers.
std::string filled(std::string text) {
    int n = 7;
    for (std::size_t at; (at = text.find('{')) != std::string::npos;) {
        const std::size_t end = text.find('}', at);
        if (end == std::string::npos) break;
        text.replace(at, end - at + 1, std::to_string(n));
        n = n * 3 + 1;
    }
    return text;
}

// Every text of the game's Arabic tables as shown, and lines that mix in
// digits, Latin words, brackets and a second line.
TEST(UnshapeArabic, GivesEveryShippedTextBackInReadingOrder) {
    std::vector<std::string> texts = {"الموسيقى 2", "مستوى 12 من 30", "Sum Siege لعبة", "سطر\nline\nسطر ثانٍ",
                                      "لا لأ لإ لآ", "(7 + 5) = 12"};
    const eng::Resources resources;
    for (const char* table : {"Lokalizacija/local_ar", "progress/local_ar", "children/local_ar"}) {
        const auto file = resources.loadText(table);
        ASSERT_TRUE(file) << table;
        const auto doc = eng::parseXml(*file);
        ASSERT_TRUE(doc) << table;
        const eng::XmlNode root = doc->firstChild();
        for (std::size_t i = 0; i < root.childCount(); ++i)
            if (root.child(i).isElement()) texts.push_back(filled(root.child(i).innerText()));
    }
    ASSERT_GT(texts.size(), 100u);
    for (const std::string& t : texts) EXPECT_EQ(eng::unshapeArabic(eng::shapeArabic(t)), asShaperKeepsIt(t)) << t;
}

TEST(UnshapeArabic, LeavesLinesWithoutArabicAsTheyAre) {
    for (const char* t : {"", "Play", "7 + 5", "Row 7, column 8: 7 + 8 = 15", "a\nb"})
        EXPECT_EQ(eng::unshapeArabic(t), t);
}

}  // namespace
