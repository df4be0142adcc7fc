// The certificate a child earns in practice: built over the practice battle,
// it shows the playing child's animal and name (as typed, never read as
// anything but text), what they now know and the fact set, in the child's
// language; the continue button closes it by touch or by keys and tells the
// battle. The report prints the same words.

#include <gtest/gtest.h>

#include <string>

#include "children_run.hpp"
#include "practice/practice_run.hpp"
#include "progress/certificate.hpp"
#include "progress/progress_texts.hpp"

namespace children_test {
namespace {

constexpr std::int64_t kNow = 1'798'020'000'000;  // 2026-12-23, 11:20 UTC

struct Shown {
    progress::Certificate* certificate = nullptr;
    int closed = 0;
};

// A practice battle for the playing child, begun at a fixed time; the
// certificate's object, not shown yet.
eng::GameObject* practiceIn(ChildrenRun& run) {
    run.engine.device().fixedTime = eng::WallTime{kNow, 60};
    practice::startPractice(run.engine);
    run.engine.applyPendingLoad();
    run.frame();
    return run.find("Certificate");
}

// A practice battle for the playing child, with the certificate for `op` shown.
Shown certificateIn(ChildrenRun& run, int op, const std::string& factSet, const std::string& jezik,
                    Shown& shown) {
    run.prefs.setString("jezik", jezik);
    eng::GameObject* o = practiceIn(run);
    EXPECT_NE(o, nullptr);
    if (!o) return shown;
    shown.certificate = o->getBehaviour<progress::Certificate>();
    EXPECT_FALSE(shown.certificate->showing());
    shown.certificate->closed = [&shown] { ++shown.closed; };
    shown.certificate->show(op, factSet);
    run.frame();
    return shown;
}

std::string textOf(const eng::GameObject* o) { return o && o->text() ? o->text()->text : "<none>"; }

// A text broken into lines, read back as one line.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\n') c = ' ';
    return s;
}

TEST(Certificate, ShowsThePlayingChildTheOperationAndTheFacts) {
    struct Case {
        const char* jezik;
        int op;
        const char* factSet;
        const char* knows;  // as shown
        const char* facts;
    };
    for (const Case c : {Case{"local_en", 3, "to9", "knows all the multiplication facts", "to 9 + 9 and 9 × 9"},
                         Case{"local_en", 1, "within10", "knows all the addition facts", "within 10"},
                         Case{"local_ch", 4, "to12", "已掌握全部除法", "到 12 + 12 和 12 × 12"},
                         Case{"local_en", 2, "to99", "knows all the subtraction facts", ""}}) {
        SCOPED_TRACE(std::string(c.jezik) + " " + c.factSet);
        ChildrenRun run;
        const int ana = run.addChild("Ana <b>&amp;</b>", 5);
        run.kids.use(ana);
        Shown shown;
        certificateIn(run, c.op, c.factSet, c.jezik, shown);
        ASSERT_NE(shown.certificate, nullptr);
        const progress::Certificate& cert = *shown.certificate;
        EXPECT_TRUE(cert.showing());
        EXPECT_EQ(cert.operation(), c.op);
        EXPECT_EQ(textOf(cert.Name), "Ana <b>&amp;</b>");  // the name as typed
        EXPECT_EQ(cert.Picture->renderer()->texture, "animal_owl");
        EXPECT_EQ(oneLine(textOf(cert.Knows)), c.knows);
        EXPECT_EQ(textOf(cert.Facts), c.facts);
        EXPECT_EQ(textOf(cert.Date), "2026-12-23");
        EXPECT_NE(textOf(cert.Title), "");
    }
}

// A long name shrinks to fit the paper; a child without a name gets the
// certificate all the same.
TEST(Certificate, ANameFitsThePaperAndNoNameIsNoFault) {
    ChildrenRun run;
    const int id = run.addChild("Maximiliane Alexandrinas", 2);  // 24 characters, the most
    run.kids.use(id);
    Shown shown;
    certificateIn(run, 1, "to9", "local_en", shown);
    ASSERT_NE(shown.certificate, nullptr);
    const eng::TextMesh& name = *shown.certificate->Name->text();
    EXPECT_LT(name.characterSize, progress::Certificate::kNameSize);
    EXPECT_LE(name.characterSize * 0.6f * 24, progress::Certificate::kNameWidth + 0.01f);

    ChildrenRun single;  // one child, no list, no name
    Shown plain;
    certificateIn(single, 2, "to9", "local_en", plain);
    ASSERT_NE(plain.certificate, nullptr);
    EXPECT_EQ(textOf(plain.certificate->Name), "");
    EXPECT_EQ(plain.certificate->Picture->renderer()->texture, "animal_cat");
    EXPECT_EQ(oneLine(textOf(plain.certificate->Knows)), "knows all the subtraction facts");
}

// Arabic: the words are shaped for drawing (no unjoined letters left) and
// the digits of the day are Arabic-Indic.
TEST(Certificate, ArabicIsShaped) {
    ChildrenRun run;
    Shown shown;
    certificateIn(run, 3, "to9", "local_ar", shown);
    ASSERT_NE(shown.certificate, nullptr);
    const std::string knows = textOf(shown.certificate->Knows);
    EXPECT_EQ(knows.find("أتقن"), std::string::npos);  // the table's letters became joined forms
    EXPECT_NE(knows, "");
    EXPECT_EQ(textOf(shown.certificate->Date).find("2026"), std::string::npos);
}

// The battle shows it by a message naming the operation and the fact set; a
// message naming neither shows nothing and says so.
TEST(Certificate, TheBattleShowsItByMessage) {
    for (const auto& [arg, op] : {std::pair{"3 to9", 3}, std::pair{"4 within10", 4}, std::pair{"5 to9", 0},
                                  std::pair{"3", 0}, std::pair{"", 0}, std::pair{"x to9", 0}}) {
        SCOPED_TRACE(arg);
        ChildrenRun run;
        eng::GameObject* o = practiceIn(run);
        ASSERT_NE(o, nullptr);
        eng::takeLogLines();
        EXPECT_TRUE(run.engine.send(o, "ShowCertificate", std::string(arg)));
        const auto& cert = *o->getBehaviour<progress::Certificate>();
        EXPECT_EQ(cert.showing(), op != 0);
        EXPECT_EQ(cert.operation(), op);
        const auto logged = eng::takeLogLines();
        EXPECT_EQ(logged.size(), op ? 0u : 1u);
    }
}

// The continue button closes the certificate by a tap, by Enter on the
// focused button (the focus starts there), and by Escape; taps beside it
// reach nothing behind the paper.
TEST(Certificate, ContinueClosesItByTouchAndByKeys) {
    for (const char* way : {"tap", "enter", "escape"}) {
        SCOPED_TRACE(way);
        ChildrenRun run;
        Shown shown;
        certificateIn(run, 1, "within10", "local_en", shown);
        ASSERT_NE(shown.certificate, nullptr);
        progress::Certificate& cert = *shown.certificate;
        run.tap(*run.find("CertificatePaper"));
        run.tap(run.engine.worldToScreen({7.5f, 0, 0}));  // where the zombies walk
        EXPECT_TRUE(cert.showing());
        EXPECT_EQ(shown.closed, 0);
        if (std::string(way) == "tap") {
            run.tap(*cert.DugmeContinue);
        } else if (std::string(way) == "enter") {
            run.pressKey(eng::Key::Tab);  // shows the ring where the focus is
            EXPECT_EQ(run.focused(), "CertificateContinue");
            run.pressKey(eng::Key::Enter);
            run.frame();
        } else {
            run.key(eng::Key::Escape);
        }
        EXPECT_FALSE(cert.showing());
        EXPECT_EQ(shown.closed, 1);
    }
}

}  // namespace
}  // namespace children_test
