// Every button is big enough for a small finger on a small phone: on a 6.1-inch
// phone held sideways (844 x 390 CSS pixels at 3 device pixels each, 460
// pixels to the inch) the area a tap reaches is at least 9 mm on its smaller
// side, on every screen of both scenes. A hit area may be larger than the
// button's picture; it must not swallow a neighbour: every button's centre
// still reaches that button.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "children/child_history.hpp"
#include "children/child_prefs.hpp"
#include "eng/draw_list.hpp"
#include "eng/focus.hpp"
#include "eng/speech.hpp"
#include "menus/buttons.hpp"
#include "progress/parent_gate.hpp"
#include "progress/progress_screen.hpp"
#include "quiz/generate.hpp"
#include "screen_kit/card_text.hpp"
#include "state/answers.hpp"
#include "children_run.hpp"
#include "scene/menu_support.hpp"
#include "support/scene_fixture.hpp"

namespace {

using testing_support::SceneRun;

constexpr int kPhoneWidth = 844 * 3, kPhoneHeight = 390 * 3;
constexpr float kPixelsPerMm = 460.0f / 25.4f;
constexpr float kSmallestMm = 9.0f;
constexpr float kSmallestTextCss = 12.0f;

// The General tab's five settings stand on cards, two to a row and the
// language below them: a tap anywhere on a card reaches its setting, so each
// hit area is the card, 6.6 x 1.65 units (42.6 x 10.7 mm on this phone).
const std::set<std::string> kCards = {"DugmeSoundEff", "DugmeMusic", "DugmeVibration", "DugmeGlasno", "DugmeJezik"};
constexpr float kCardWidthMm = 42.0f, kCardHeightMm = 10.5f;

// Objects whose taps count for a button: the pause button's wider touch area.
const std::map<std::string, std::string> kSameTap{{"dugmeback", "dugmepauza"}};

std::string tapsFor(const eng::GameObject* hit) {
    if (!hit) return "";
    auto it = kSameTap.find(hit->name());
    return it == kSameTap.end() ? hit->name() : it->second;
}

struct Area {
    float widthMm, heightMm;
};

// How far a tap can move from the button's centre, sideways and up and down,
// and still press it.
Area hitArea(const SceneRun& run, const eng::GameObject& b) {
    const eng::Vec2 c = run.screenPointOf(b);
    auto reach = [&](float dx, float dy) {
        float n = 0;
        for (; n < kPhoneWidth; n += 1.0f) {
            const eng::Vec2 p{c.x + dx * n, c.y + dy * n};
            if (p.x < 0 || p.y < 0 || p.x >= kPhoneWidth || p.y >= kPhoneHeight) break;
            if (tapsFor(run.engine.raycast(p)) != b.name()) break;
        }
        return n;
    };
    return {(reach(1, 0) + reach(-1, 0)) / kPixelsPerMm, (reach(0, 1) + reach(0, -1)) / kPixelsPerMm};
}

// The buttons a tap can reach now: listed by the screens, active, and their
// centre on screen and not covered by anything nearer.
std::vector<const eng::GameObject*> reachable(const SceneRun& run) {
    std::vector<eng::FocusButton> listed;
    menus::findButtons(*run.engine.currentScene(), listed);
    std::vector<const eng::GameObject*> out;
    for (const eng::FocusButton& f : listed) {
        const eng::Vec2 c = run.screenPointOf(*f.object);
        if (c.x < 0 || c.y < 0 || c.x >= kPhoneWidth || c.y >= kPhoneHeight) continue;
        if (tapsFor(run.engine.raycast(c)) == f.object->name()) out.push_back(f.object);
    }
    return out;
}

class TouchTargets : public ::testing::Test {
protected:
    void SetUp() override {
        run.engine.setScreenSize(kPhoneWidth, kPhoneHeight);
        run.engine.setDevicePixelRatio(3);
        run.engine.setSpeech(voice);  // a voice, so that read aloud's toggle shows
        for (const char* k : {"prvi", "oduzimanje", "mnozenje", "deljenje", "omogucen1", "omogucen2",
                              "omogucen3", "nivo1", "nivo2", "nivo3", "zvuk", "music", "vibr", "tezina"})
            run.prefs.setInt(k, 1);
        run.prefs.setInt("omogucen1", 12);  // some levels open, some locked, on the carousel
        run.prefs.setString("jezik", "local_en");
        run.prefs.setString("prviUlaz", "aaa");
        // A device that can keep the parents' report, as the desktop and the
        // browser can, so the report button shows.
        run.engine.device().saveDocument = [](const std::string& name, const std::string&) { return name; };
    }

    // Checks every button of the screen now showing and that `expected` are
    // among them.
    void check(const std::string& screen, const std::set<std::string>& expected) {
        run.seconds(1.5);  // dialogs and boards finish sliding in
        std::set<std::string> seen;
        for (const eng::GameObject* b : reachable(run)) {
            seen.insert(b->name());
            const Area a = hitArea(run, *b);
            std::printf("%-10s %-22s %5.1f x %5.1f mm\n", screen.c_str(), b->name().c_str(), a.widthMm,
                        a.heightMm);
            const bool card = screen == "settings" && kCards.count(b->name());
            EXPECT_GE(a.heightMm, card ? kCardHeightMm : kSmallestMm)
                << screen << ": " << b->name() << " is " << a.widthMm << " x " << a.heightMm << " mm";
            EXPECT_GE(a.widthMm, card ? kCardWidthMm : kSmallestMm)
                << screen << ": " << b->name() << " is " << a.widthMm << " x " << a.heightMm << " mm";
        }
        for (const std::string& name : expected)
            EXPECT_TRUE(seen.count(name)) << screen << ": " << name << " cannot be tapped";
        textsReadable(screen);
    }

    // The progress screen's grid is one object whose cells are found where
    // a tap falls: each cell it shows reaches as far as its own fact is chosen.
    void gridCells(const std::string& screen) {
        const auto& grid = *run.any("ProgressScreen")->getBehaviour<progress::ProgressScreen>();
        int cells = 0;
        const eng::GameObject& block = *run.any("Mreza");
        for (std::size_t i = 0; i < block.childCount(); ++i) {
            const eng::GameObject* c = block.child(i);
            if (!c->activeSelf() || !c->renderer() || c->renderer()->size.x < 0.5f) continue;
            const eng::Vec2 at = run.screenPointOf(*c);
            const auto fact = grid.FactAt(at);
            if (!fact) continue;  // the chosen cell's frame, behind its cell
            ++cells;
            auto reach = [&](float dx, float dy) {
                float n = 0;
                for (; n < kPhoneWidth; n += 1.0f)
                    if (grid.FactAt({at.x + dx * n, at.y + dy * n}) != fact) break;
                return n;
            };
            const Area a{(reach(1, 0) + reach(-1, 0)) / kPixelsPerMm, (reach(0, 1) + reach(0, -1)) / kPixelsPerMm};
            EXPECT_GE(a.widthMm, kSmallestMm) << screen << ": the cell of " << fact->first << ", " << fact->second;
            EXPECT_GE(a.heightMm, kSmallestMm) << screen << ": the cell of " << fact->first << ", " << fact->second;
        }
        EXPECT_GT(cells, 0) << screen << ": no grid cell to tap";
        // The whole grid small beside them, which moves them, is a target of its own.
        const eng::GameObject* overview = grid.Overview;
        ASSERT_TRUE(overview && overview->activeInHierarchy()) << screen;
        const Area a = hitArea(run, *overview);
        EXPECT_GE(a.widthMm, kSmallestMm) << screen << ": the overview";
        EXPECT_GE(a.heightMm, kSmallestMm) << screen << ": the overview";
    }

    // Every text the screen draws in front of its backdrop (the background,
    // or the curtain a dialog dims the page behind it with) is at least 12
    // CSS pixels high (36 of the phone's device pixels): a child's 2 mm.
    void textsReadable(const std::string& screen) {
        eng::DrawList list;
        list.build(run.engine);
        std::size_t front = 0;
        for (std::size_t n = 0; n < list.items().size(); ++n) {
            const eng::DrawItem& i = list.items()[n];
            if (i.kind == eng::DrawItem::Kind::Sprite && i.screen.x <= 0 && i.screen.y <= 0 &&
                i.screen.x + i.screen.w >= kPhoneWidth && i.screen.y + i.screen.h >= kPhoneHeight)
                front = n;
        }
        for (std::size_t n = front; n < list.items().size(); ++n) {
            const eng::DrawItem& i = list.items()[n];
            if (i.kind != eng::DrawItem::Kind::Text) continue;
            const float css = static_cast<float>(i.lineHeight) / 3;
            const auto* o = static_cast<const eng::GameObject*>(i.id);
            EXPECT_GE(css, kSmallestTextCss) << screen << ": " << o->name() << " \"" << i.name << "\" is " << css
                                             << " CSS px high";
        }
    }

    void tap(const char* name) {
        eng::GameObject* o = run.find(name);
        ASSERT_NE(o, nullptr) << name;
        run.tap(*o);
        run.frames(2);
    }

    bool waitForQuestion() {
        quiz::Generate& g = *run.any("Generate")->getBehaviour<quiz::Generate>();
        for (int i = 0; i < 600; ++i) {
            if (g.dozvola && g.HolderZaTablu->activeSelf()) return true;
            run.frame();
        }
        return false;
    }

    eng::SpeechRecorder voice;
    // Through the children's view, as the game plays.
    children_test::ChildrenRun run;
};

TEST_F(TouchTargets, MenuScreens) {
    // Some answers this week and the weeks before, so the charts write their figures.
    constexpr std::int64_t kNow = 1'798'020'000'000, kDay = 86'400'000;
    run.engine.device().fixedTime = eng::WallTime{kNow, 0};
    for (int k = 0; k < 40; ++k) {
        state::AnswerRecord a;
        a.atMs = kNow - (k % 4) * 7 * kDay - k * 60'000;
        a.op = 1 + k % 4;
        a.x = 2 + k % 7;
        a.y = 1 + k % 5;
        a.right = k % 3 != 0;
        a.timeMs = 1500 + 100 * k;
        state::recordAnswer(run.engine.history(), a);
    }
    run.load(0);
    check("menu", {"DugmePlay", "DugmeSettings"});

    tap("DugmeSettings");
    check("settings", {"DugmeGeneral", "DugmeMath", "DugmeBack", "DugmeSoundEff", "DugmeMusic",
                       "DugmeVibration", "DugmeGlasno", "DugmeJezik", "DugmeRoditelji"});
    tap("DugmeMath");
    check("math", {"DugmeSubstraction", "DugmeMultiplication", "DugmeDivision", "DugmeEasy", "DugmeNormal",
                   "DugmeHard"});
    tap("DugmeGeneral");

    // The parents' question and, behind it, the progress screen.
    tap("DugmeRoditelji");
    check("gate", {"DugmeOk", "DugmeBrisi"});
    auto& gate = *run.any("ParentGate")->getBehaviour<progress::ParentGate>();
    for (char c : std::to_string(gate.prvi * gate.drugi)) {
        run.tap(*gate.DugmeCifre.at(static_cast<std::size_t>((c - '0' + 9) % 10)));
        run.frame();
    }
    run.tap(*gate.DugmeOk);
    run.frames(2);
    check("progress", {"ProgressBack", "DugmeOperacija1", "DugmeOperacija2", "DugmeOperacija3",
                       "DugmeOperacija4", "DugmePodesavanja", "DugmeStrana2", "Mreza"});
    gridCells("progress");
    // The second page: the missed facts, the charts with their figures and the report's buttons.
    tap("DugmeStrana2");
    check("charts", {"ProgressBack", "DugmeStrana1", "DugmeIzvestaj", "DugmeZaboravi", "DugmePodesavanja"});
    tap("DugmeStrana1");
    // The sheet of how the battle plays.
    tap("DugmePodesavanja");
    check("play", {"DugmePolako", "DugmeMirnaSlika", "DugmeMinuta3", "DugmeMinuta5", "DugmeMinuta10", "PodesavanjaOk"});
    tap("PodesavanjaOk");
    // The practice program's sheet.
    tap("DugmeProgram");
    check("program", {"DugmeOperation1", "DugmeOperation4", "DugmeFacts1", "DugmeFacts3", "DugmeThreshold1",
                      "DugmeThreshold2", "ProgramOk"});
    run.load(0);

    tap("DugmePlay");
    check("carousel", {"nivoi1", "nivoi2", "nivoi10", "DugmeDesno", "DugmeBack"});
}

TEST_F(TouchTargets, WhoIsPlayingAndTheMenusCorner) {
    for (int picture = 1; picture < children::kMaxChildren; ++picture) run.addChild("", picture);
    run.load(0);
    check("picker", {"DugmeIgrac1", "DugmeIgrac2", "DugmeIgrac3", "DugmeIgrac4", "DugmeIgrac5", "DugmeIgrac6",
                     "DugmeIgrac7", "DugmeIgrac8"});
    tap("DugmeIgrac1");
    check("menu", {"DugmePlay", "DugmeSettings", "DugmePractice", "DugmeWhoIsPlaying"});
}

// The grown-up's corner for children, over a list of seven children kept
// as the game keeps it: the choice of child on the progress screen, the
// children page, a child's page and the question before removing one.
TEST_F(TouchTargets, ChildrenCorner) {
    children::ChildPrefs view(run.prefs);
    children::ChildHistory history(view, [](int, bool) { return std::make_unique<eng::MemoryRecords>(); });
    run.playOn(view, history);
    view.rename(1, "Ana");
    for (int i = 1; i < 7; ++i) view.add("Child " + std::to_string(i + 1), i + 3);
    menu_tests::openProgressScreen(run);
    check("progress", {"ProgressBack", "DugmeDete", "DugmePodesavanja", "DugmeOperacija1"});
    tap("DugmeDete");
    check("picker", {"DugmeIzbor1", "DugmeIzbor7", "DugmeChildrenPage", "DugmeZatvori"});
    tap("DugmeChildrenPage");
    check("children", {"ChildrenPageBack", "DugmeDete1", "DugmeDete7", "DugmeDodaj"});
    tap("DugmeDete2");
    // The pictures other children have take no tap; the child's own and the free ones do.
    check("child", {"DugmeOtkazi", "DugmeSlika2", "DugmeSlika5", "DugmeSlika14", "DugmeIme", "DugmeSacuvaj",
                    "DugmeUkloni"});
    tap("DugmeUkloni");
    check("remove", {"DugmeUkloniDa", "DugmeUkloniNe"});
    run.load(0);
    static eng::MemoryRecords spare;  // the engine outlives this test's list
    run.engine.setPrefs(run.prefs);
    run.engine.setHistory(spare);
}

// Names as long as the store keeps them (24 characters), in Latin with and
// without spaces, Chinese, Arabic and typed markup, on every screen that
// shows them: each still drawn at 12 CSS pixels or more.
TEST_F(TouchTargets, LongNamesStayReadable) {
    std::string chinese, arabic;
    for (int i = 0; i < 24; ++i) chinese += "\xE6\x98\x8E";                        // 明
    for (int i = 0; i < 4; ++i) arabic += "\xD9\x81\xD8\xA7\xD8\xB7\xD9\x85\xD8\xA9 ";  // فاطمة
    arabic.pop_back();
    const std::vector<std::string> names = {"Maximiliana Wolfensteins", "Aleksandrabartholomewsky", chinese, arabic,
                                            "<b>Ana</b> & <i>Zo\xC3\xAB</i>!"};
    run.kids.rename(1, names[0]);
    for (std::size_t i = 1; i < names.size(); ++i) run.addChild(names[i], static_cast<int>(i) + 2);
    run.load(0);
    check("picker", {"DugmeIgrac1", "DugmeIgrac5"});
    menu_tests::openProgressScreen(run);
    check("progress", {"DugmeDete"});
    tap("DugmeDete");
    check("picker", {"DugmeIzbor1", "DugmeIzbor5"});
    tap("DugmeChildrenPage");
    check("children", {"DugmeDete1", "DugmeDete5"});
    // A child's own page keeps the whole name in its field.
    for (std::size_t i : {2u, 3u}) {
        tap(("DugmeDete" + std::to_string(i + 1)).c_str());
        check("child", {"DugmeIme", "DugmeSacuvaj"});
        EXPECT_EQ(run.find("ImeTekst")->text()->text, screen_kit::drawn(names[i]));
        tap("DugmeOtkazi");
    }
}

TEST_F(TouchTargets, BattleScreens) {
    run.load(1);
    ASSERT_TRUE(waitForQuestion());
    check("battle", {"rez1dugme", "rez2dugme", "rez3dugme", "dugmepauza"});

    tap("dugmepauza");
    check("pause", {"DugmeResume", "DugmeQuit"});
    tap("DugmeQuit");
    check("quit", {"DugmeYes", "DugmeNo"});
}

TEST_F(TouchTargets, LevelEndScreens) {
    run.load(1);
    const eng::GameObject* lost = run.any("YouLost");
    for (int i = 0; i < 200 * 60 && !lost->activeSelf(); ++i) run.frame();
    ASSERT_TRUE(lost->activeSelf());
    check("defeat", {"DugmeRestart", "DugmeMenu"});

    run.load(1);
    ASSERT_TRUE(waitForQuestion());
    run.any("HolderYouWon")->setActive(true);
    run.engine.send(run.any("HolderYouWon"), "TriZvezdice");
    run.seconds(4);
    check("victory", {"DugmeNextLevel", "DugmeRestart", "DugmeMenu"});
}

}  // namespace
