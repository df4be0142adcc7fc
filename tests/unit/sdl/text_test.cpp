#if defined(SUMSIEGE_HAVE_SDL)
#include <gtest/gtest.h>

#include "sdl/text_raster.hpp"

namespace {

TEST(Utf8, DecodesAndEncodesAndReplacesMalformedBytes) {
    const std::u32string cps = {U'A', 0x00E9, 0x0416, 0xFEE1, 0x4E2D, 0xD55C, 0x1F600};
    std::string s;
    for (char32_t c : cps) sdl::appendUtf8(s, c);
    EXPECT_EQ(s, "A\xC3\xA9\xD0\x96\xEF\xBB\xA1\xE4\xB8\xAD\xED\x95\x9C\xF0\x9F\x98\x80");
    EXPECT_EQ(sdl::decodeUtf8(s), cps);
    // A cut-off sequence is one broken character.
    EXPECT_EQ(sdl::decodeUtf8("a\xFF" "b\xE4\xB8"), (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD}));
}

// One character of each script the game's languages need.
TEST(TextRasteriser, EveryScriptOfTheGameHasAFont) {
    sdl::TextRasteriser text;
    ASSERT_TRUE(text.usable());
    struct Case {
        char32_t c;
        const char* what;
    } cases[] = {
        {U'A', "Latin"},          {0x1EC7, "Vietnamese ệ"}, {0x015F, "Turkish ş"},
        {0x0142, "Polish ł"},     {0x03A9, "Greek Ω"},      {0x0416, "Cyrillic Ж"},
        {0xFEE1, "Arabic meem, isolated presentation form"},
        {0xFB56, "Arabic peh, presentation form A"},
        {0x4E2D, "Chinese 中"},   {0xD55C, "Korean 한"},    {0x00D7, "times sign"}, {0x00F7, "division sign"},
    };
    for (bool bold : {false, true}) {
        for (const Case& c : cases) {
            auto face = text.faceFor(c.c, bold);
            ASSERT_TRUE(face.has_value()) << c.what << (bold ? " bold" : "");
        }
        // The first font draws Latin; scripts it lacks fall back to later fonts.
        EXPECT_EQ(text.faceFor(U'A', bold), 0u);
        EXPECT_NE(text.faceFor(0x4E2D, bold), 0u);
        EXPECT_NE(text.faceFor(0xFEE1, bold), 0u);
    }
}

TEST(TextRasteriser, MixedScriptsLayOutAsOneLine) {
    sdl::TextRasteriser text;
    ASSERT_TRUE(text.usable());
    auto width = [&](const char* s) { return text.render(s, 40, eng::TextAnchor::Left, false).image.width; };
    int latin = width("AB"), chinese = width("\xE4\xB8\xAD"), korean = width("\xED\x95\x9C");
    int mixed = width("AB\xE4\xB8\xAD\xED\x95\x9C");
    ASSERT_GT(latin, 0);
    ASSERT_GT(chinese, 0);
    EXPECT_NEAR(mixed, latin + chinese + korean, 4);
    // A second line makes the picture one line taller; the anchor stays in the block's middle.
    auto one = text.render("AB", 40, eng::TextAnchor::Center, false);
    auto two = text.render("AB\nAB", 40, eng::TextAnchor::Center, false);
    EXPECT_NEAR(two.image.height - one.image.height, 40, 2);
    EXPECT_NEAR(two.anchorY, two.image.height / 2.0f, 3);
    EXPECT_NEAR(one.anchorX, one.image.width / 2.0f, 1);
}

// A text opens only the fonts its characters need: Latin the first face
// alone, Chinese the CJK collection after it, and none before the first text.
TEST(TextRasteriser, OpensFontsOnlyWhenATextNeedsThem) {
    sdl::TextRasteriser text;
    ASSERT_TRUE(text.usable());
    EXPECT_EQ(text.openFaces(), 0u);
    EXPECT_FALSE(text.render("Play", 40, eng::TextAnchor::Center, false).image.empty());
    EXPECT_EQ(text.openFaces(), 1u);
    EXPECT_FALSE(text.render("Play 1 + 2 = 3", 20, eng::TextAnchor::Center, false).image.empty());
    EXPECT_EQ(text.openFaces(), 1u) << "another size of the same face";
    auto chinese = text.faceFor(0x4E2D, false);
    ASSERT_TRUE(chinese.has_value());
    EXPECT_NE(text.face(*chinese, false).path.find("CJK"), std::string::npos) << text.face(*chinese, false).path;
    EXPECT_FALSE(text.render("\xE4\xB8\xAD\xE6\x96\x87", 40, eng::TextAnchor::Center, false).image.empty());
    EXPECT_LE(text.openFaces(), *chinese + 1) << "only the faces up to the one that has the glyph";
}

}  // namespace
#endif
