// The progress report of a fixed history against the stored expected page:
// the same elements, classes, texts and colours of every cell, in the same
// order (coordinates are not compared). With SUMSIEGE_UPDATE_EXPECTED=1 the
// test writes the expected page anew instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "children/roster.hpp"
#include "eng/log.hpp"
#include "practice/memory_book.hpp"
#include "progress/report.hpp"
#include "support/answers.hpp"

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kNow = 1'798'020'000'000;  // 2026-12-23 10:00 UTC

std::vector<state::AnswerRecord> fixedHistory() {
    std::vector<state::AnswerRecord> h;
    auto add = [&](std::int64_t ago, int op, int x, int y, bool right, int ms,
                   state::AnswerMode mode = state::AnswerMode::Level) {
        state::AnswerRecord a = testing_support::answer(op, x, y, right, ms, kNow - ago, 60, mode);
        a.level = 11;
        a.difficulty = 1;
        h.push_back(a);
    };
    constexpr auto practice = state::AnswerMode::Practice;
    for (int i = 0; i < 4; ++i) add(20 * kDayMs - i * 60'000, 1, 3 + i, 4, true, 1500 + 200 * i);
    for (int i = 0; i < 3; ++i) add(2 * kDayMs - i * 20'000, 1, 7, 5, true, 1200, practice);
    add(kDayMs, 1, 9, 6, false, 4200, practice);
    add(kDayMs - 20'000, 1, 6, 9, true, 3900, practice);
    add(3600'000, 3, 8, 7, false, 5000);
    add(3000'000, 3, 7, 8, false, 4000);
    add(2400'000, 3, 7, 8, true, 2500);
    add(1800'000, 2, 12, 5, true, 2000);
    add(1200'000, 4, 36, 4, true, 2600);
    return h;
}

// What the screen and the report show of it, with the practice scheduler's plans.
learning::Summary fixedSummary() { return learning::summarize(fixedHistory(), {kNow, 60}, practice::factPlans); }

// One line per element: depth, name, id, class, the text directly inside it;
// for SVG rectangles their class only. Attributes of placement are left out.
void outline(const pugi::xml_node& n, int depth, std::ostringstream& out) {
    for (pugi::xml_node c : n.children()) {
        if (c.type() != pugi::node_element) continue;
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << c.name();
        for (const char* a : {"id", "class", "lang", "dir"})
            if (auto v = c.attribute(a)) out << " " << a << "=" << v.value();
        std::string text;
        for (pugi::xml_node t : c.children())
            if (t.type() == pugi::node_pcdata) text += t.value();
        if (!text.empty() && std::string(c.name()) != "style") out << " \"" << text << "\"";
        out << "\n";
        outline(c, depth + 1, out);
    }
}

std::string outlineOf(const std::string& html, std::string& error) {
    pugi::xml_document doc;
    auto r = doc.load_string(html.c_str(), pugi::parse_default | pugi::parse_doctype);
    if (!r) {
        error = std::string(r.description()) + " at " + std::to_string(r.offset);
        return {};
    }
    std::ostringstream out;
    outline(doc, 0, out);
    return out.str();
}

TEST(ProgressReport, AFixedHistoryGivesTheStoredPage) {
    const eng::Resources resources;
    const auto texts = progress::loadProgressTexts(resources, "local_en");
    const std::string html = progress::renderReport(fixedSummary(), texts);
    const std::string expectedFile = std::string(SUMSIEGE_TEST_DATA) + "/progress/report_expected.html";
    if (std::getenv("SUMSIEGE_UPDATE_EXPECTED")) {
        std::ofstream(expectedFile, std::ios::binary) << html;
        GTEST_SKIP() << "wrote " << expectedFile;
    }
    std::ifstream in(expectedFile, std::ios::binary);
    ASSERT_TRUE(in) << expectedFile;
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const std::string got = outlineOf(html, error);
    ASSERT_TRUE(error.empty()) << "the report is not well formed: " << error;
    const std::string want = outlineOf(expected, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(got, want);
}

TEST(ProgressReport, IsSelfContainedAndPrintsAPagePerOperationPlayed) {
    const eng::Resources resources;
    const auto texts = progress::loadProgressTexts(resources, "local_en");
    const std::string html = progress::renderReport(fixedSummary(), texts);
    for (const char* outside : {"<script", "<link", "src=", "href=", "http://", "https://", "url("}) {
        // The SVG namespace is a name, not a link.
        std::string rest = html;
        for (auto at = rest.find("xmlns=\"http://www.w3.org/2000/svg\""); at != std::string::npos;
             at = rest.find("xmlns=\"http://www.w3.org/2000/svg\""))
            rest.erase(at, 34);
        EXPECT_EQ(rest.find(outside), std::string::npos) << outside;
    }
    EXPECT_NE(html.find("@page{size:A4"), std::string::npos);
    std::size_t pages = 0;
    for (auto at = html.find("<section class=\"page\""); at != std::string::npos;
         at = html.find("<section class=\"page\"", at + 1))
        ++pages;
    EXPECT_EQ(pages, 1u + 1u + 4u);  // the overview, practice and the four operations played
    EXPECT_NE(html.find("Made on <bdi dir=\"ltr\">2026-12-23</bdi>"), std::string::npos);
    EXPECT_NE(html.find("7 \xC3\x97 8"), std::string::npos);  // missed this week
}

TEST(ProgressReport, ArabicIsRightToLeftAndLeftForTheBrowserToShape) {
    const eng::Resources resources;
    const auto texts = progress::loadProgressTexts(resources, "local_ar");
    const std::string html = progress::renderReport(fixedSummary(), texts);
    EXPECT_NE(html.find("<html lang=\"ar\" dir=\"rtl\">"), std::string::npos);
    EXPECT_NE(html.find(texts[progress::T::ReportTitle]), std::string::npos);  // the unshaped letters
    EXPECT_NE(html.find("<div dir=\"ltr\">"), std::string::npos);              // charts run left to right
    EXPECT_NE(html.find("<bdi dir=\"ltr\">2026-12-23</bdi>"), std::string::npos);  // the date keeps its order
}

// A child's name is text in any script: escaped, isolated, well formed, and
// its file-name part carries nothing a path could read.
TEST(ProgressReport, TheChildsNameIsTextInThePageAndItsFileName) {
    const eng::Resources resources;
    struct Case {
        std::string language, name, inPage, filePart;
    };
    const std::vector<Case> cases = {
        {"local_en", "<script>alert('x')</script>", "&lt;script&gt;alert('x')&lt;/script&gt;",
         "script-alert-x-script"},
        {"local_en", "\"Bo\" & Zoe", "&quot;Bo&quot; &amp; Zoe", "Bo-Zoe"},
        {"local_ar", "\u0645\u0631\u064a\u0645", "\u0645\u0631\u064a\u0645", "\u0645\u0631\u064a\u0645"},
        {"local_ch", "一二三四五六七八九十一二三四五六七八九十一二三四", "一二三四五六七八九十一二三四五六七八九十一二三四",
         "一二三四五六七八九十一二三四五六七八九十一二三四"},
    };
    for (const auto& c : cases) {
        const auto texts = progress::loadProgressTexts(resources, c.language);
        const std::string html = progress::renderReport(fixedSummary(), texts, c.name);
        std::string error;
        outlineOf(html, error);
        EXPECT_TRUE(error.empty()) << c.name << ": " << error;
        EXPECT_NE(html.find("<h2 class=\"child\"><bdi>" + c.inPage + "</bdi></h2>"), std::string::npos) << c.name;
        EXPECT_NE(html.find(" \xE2\x80\x94 " + c.inPage + "</title>"), std::string::npos) << c.name;
        EXPECT_EQ(html.find("<script"), std::string::npos) << c.name;
        const std::string file =
            progress::reportFileName(kNow, 60, children::reportName({{{1, ""}, {2, c.name, 3}}, 2, 1, 3}, 2).filePart);
        EXPECT_EQ(file, "sum-siege-report-" + c.filePart + "-2026-12-23.html") << c.name;
    }
    // One child without a name: the page and its file are named as before.
    const children::Roster one = children::Roster::single();
    EXPECT_EQ(progress::reportFileName(kNow, 60, children::reportName(one, 1).filePart),
              "sum-siege-report-2026-12-23.html");
    EXPECT_EQ(children::reportName(one, 1).name, "");
}

// "1 practice session", "2 practice sessions": each language's form of the
// count, Polish's and Russian's three and Arabic's by the hundred.
TEST(ProgressReport, APracticeCountTakesItsLanguagesPluralForm) {
    const eng::Resources resources;
    struct Case {
        const char* language;
        int sessions;
        const char* line;
    };
    const Case cases[] = {
        {"local_en", 1, "1 practice session in the last 30 days"},
        {"local_en", 2, "2 practice sessions in the last 30 days"},
        {"local_en", 0, "0 practice sessions in the last 30 days"},
        {"local_pl", 1, "1 sesja \xC4\x87wicze\xC5\x84"},      // 1 sesja ćwiczeń
        {"local_pl", 3, "3 sesje \xC4\x87wicze\xC5\x84"},      // 3 sesje
        {"local_pl", 22, "22 sesje \xC4\x87wicze\xC5\x84"},    // 22 sesje
        {"local_pl", 5, "5 sesji \xC4\x87wicze\xC5\x84"},      // 5 sesji
        {"local_pl", 12, "12 sesji \xC4\x87wicze\xC5\x84"},    // 12 sesji
        {"local_rs", 1, "1 \xD1\x82\xD1\x80\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBA\xD0\xB0 "},  // 1 тренировка
        {"local_rs", 21, "21 \xD1\x82\xD1\x80\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBA\xD0\xB0 "},
        {"local_rs", 3, "3 \xD1\x82\xD1\x80\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBA\xD0\xB8 "},  // 3 тренировки
        {"local_rs", 11, "11 \xD1\x82\xD1\x80\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xBA "},  // 11 тренировок
        {"local_rs", 5, "5 \xD1\x82\xD1\x80\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xBA "},
        // Arabic: one session and two in words, 3 to 10 with the plural noun, 11 and more with the singular.
        {"local_ar", 1, "\xD8\xAC\xD9\x84\xD8\xB3\xD8\xA9 \xD8\xAA\xD8\xAF\xD8\xB1\xD9\x8A\xD8\xA8 \xD9\x88\xD8\xA7\xD8\xAD\xD8\xAF\xD8\xA9"},
        {"local_ar", 2, "\xD8\xAC\xD9\x84\xD8\xB3\xD8\xAA\xD8\xA7 \xD8\xAA\xD8\xAF\xD8\xB1\xD9\x8A\xD8\xA8"},
        {"local_ar", 3, "3 \xD8\xAC\xD9\x84\xD8\xB3\xD8\xA7\xD8\xAA \xD8\xAA\xD8\xAF\xD8\xB1\xD9\x8A\xD8\xA8"},
        {"local_ar", 11, "11 \xD8\xAC\xD9\x84\xD8\xB3\xD8\xA9 \xD8\xAA\xD8\xAF\xD8\xB1\xD9\x8A\xD8\xA8"},
    };
    learning::Summary s = fixedSummary();
    for (const Case& c : cases) {
        s.practiceSessions = c.sessions;
        const std::string html = progress::renderReport(s, progress::loadProgressTexts(resources, c.language));
        EXPECT_NE(html.find("<p class=\"sessions\">" + std::string(c.line)), std::string::npos)
            << c.language << " " << c.sessions << ": " << c.line;
    }
}

TEST(ProgressReport, AnEmptyHistorySaysSo) {
    const eng::Resources resources;
    const auto texts = progress::loadProgressTexts(resources, "local_en");
    const std::string html = progress::renderReport(learning::summarize({}, {kNow, 0}), texts);
    EXPECT_NE(html.find("No answers recorded yet."), std::string::npos);
    EXPECT_EQ(html.find("<svg"), std::string::npos);
}

// The practice parts carry their texts as text: a translation with markup
// in it is escaped in the table, the tooltips and the legend, and the page
// stays well formed; each practised fact's tooltip and row are there.
TEST(ProgressReport, ThePracticePartsAreEscapedTextInAWellFormedPage) {
    const eng::Resources resources;
    auto texts = progress::loadProgressTexts(resources, "local_en");
    using progress::T;
    texts.texts[static_cast<std::size_t>(T::PlanLine)] = "<b>{f}</b> & {d} \"{p}\"";
    texts.texts[static_cast<std::size_t>(T::DueToday)] = "<i>now</i>";
    texts.texts[static_cast<std::size_t>(T::PracticeSession)] = "<script>x</script>";
    texts.texts[static_cast<std::size_t>(T::FactColumn)] = "a<b";
    const learning::Summary summary = fixedSummary();
    const std::string html = progress::renderReport(summary, texts);
    std::string error;
    outlineOf(html, error);
    ASSERT_TRUE(error.empty()) << error;
    for (const char* raw : {"<b>", "<i>", "<script>", "a<b"}) EXPECT_EQ(html.find(raw), std::string::npos) << raw;
    EXPECT_NE(html.find("&lt;i&gt;now&lt;/i&gt;</td>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
    // 6 + 9 was missed yesterday: due today, its tooltip in the addition grid.
    EXPECT_NE(html.find("<title>&lt;b&gt;\xE2\x81\xA6" "6 + 9\xE2\x81\xA9&lt;/b&gt; &amp; &lt;i&gt;now&lt;/i&gt; &quot;"),
              std::string::npos);
    std::size_t rows = 0;
    for (auto at = html.find("<tr><td>"); at != std::string::npos; at = html.find("<tr><td>", at + 1)) ++rows;
    EXPECT_EQ(rows, summary.plans.size());
}

}  // namespace

// A certificate's page for each operation done, drawn with the game's paper
// and the child's animal, the name escaped; none without the paper (logged).
namespace {
TEST(ProgressReport, EachDoneOperationGetsACertificatePageToPrint) {
    const eng::Resources resources;
    const auto texts = progress::loadProgressTexts(resources, "local_en");
    learning::Summary s = fixedSummary();
    s.scores[0] = {1, 54, 55};
    s.scores[2] = {3, 45, 45};
    s.factSet = "to9";
    const progress::ReportArt art = progress::reportArt(resources, 5);  // the owl
    ASSERT_FALSE(art.paper.empty());
    ASSERT_NE(art.picture.find("An owl"), std::string::npos);
    const std::string html = progress::renderReport(s, texts, "<b>Ana</b>", art);
    std::string error;
    outlineOf(html, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(html.find("id=\"certificate1\""), std::string::npos);  // 54 of 55 is not done
    const std::size_t page = html.find("<section class=\"page\" id=\"certificate3\">");
    ASSERT_NE(page, std::string::npos);
    const std::string cert = html.substr(page, html.find("</section>", page) - page);
    for (const char* part : {">Certificate</text>", ">&lt;b&gt;Ana&lt;/b&gt;</text>",
                             ">knows all the multiplication facts</text>", ">to 9 + 9 and 9 \xC3\x97 9</text>",
                             ">2026-12-23</text>", "An owl"})
        EXPECT_NE(cert.find(part), std::string::npos) << part;
    EXPECT_EQ(html.find("<b>"), std::string::npos);

    eng::takeLogLines();
    const std::string bare = progress::renderReport(s, texts, "Ana", {});
    EXPECT_EQ(bare.find("id=\"certificate"), std::string::npos);
    EXPECT_EQ(eng::takeLogLines().size(), 1u);
}
}  // namespace

// An operation's page tells its fluency score and what placement found, as
// the screen does beside the grid; a report without figures tells neither.
namespace {
TEST(ProgressReport, EachOperationsPageTellsItsFluencyAndPlacement) {
    const eng::Resources resources;
    const auto texts = progress::loadProgressTexts(resources, "local_en");
    learning::Summary s = fixedSummary();
    EXPECT_EQ(progress::renderReport(s, texts).find("class=\"fluency\""), std::string::npos);
    s.scored = true;
    s.scores[0] = {1, 11, 55, 20, 30};
    s.scores[2] = {3, 0, 45};
    const std::string html = progress::renderReport(s, texts);
    auto page = [&](const std::string& id) {
        const std::size_t at = html.find("id=\"" + id + "\"");
        return at == std::string::npos ? std::string() : html.substr(at, html.find("</section>", at) - at);
    };
    EXPECT_NE(page("op1").find("<p class=\"fluency\">Fluency score 20 of 100 \xC2\xB7 Placement: 20 of 30 known</p>"),
              std::string::npos);
    EXPECT_NE(page("op3").find("<p class=\"fluency\">Fluency score 0 of 100</p>"), std::string::npos);
}
}  // namespace
