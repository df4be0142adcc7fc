// The "who is playing?" screen and the menu's corner picture, in the real
// menu scene with children on the device: when the game starts there, what
// the cards show, switching child with touches only and with keys only, and
// two children who each play on their own progress and answers.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "arabic_shaper.hpp"
#include "battle_player.hpp"
#include "children/pictures.hpp"
#include "children_run.hpp"
#include "menu_support.hpp"
#include "menus/buttons.hpp"
#include "menus/who_is_playing.hpp"
#include "menus/settings.hpp"
#include "menus/swipe_skripta.hpp"
#include "progress/parent_gate.hpp"
#include "progress/progress_screen.hpp"

namespace {

using children_test::ChildrenRun;
using menu_tests::shown;

menus::WhoIsPlaying& picker(ChildrenRun& run) { return *run.any("WhoIsPlaying")->getBehaviour<menus::WhoIsPlaying>(); }
eng::GameObject& corner(ChildrenRun& run) { return *run.any("DugmeWhoIsPlaying"); }
bool cornerShows(ChildrenRun& run) {
    eng::GameObject& c = corner(run);
    return c.activeInHierarchy() && c.renderer()->enabled && c.collider()->enabled &&
           shown(run.any("SlikaUUglu"));
}
std::string cornerAnimal(ChildrenRun& run) { return run.any("SlikaUUglu")->renderer()->texture; }
std::string animal(int picture) { return std::string(children::kPictures.at(static_cast<std::size_t>(picture))); }

// Taps the tile of card `i` (from 0).
void tapCard(ChildrenRun& run, std::size_t i) {
    run.tap(*picker(run).DugmeIgrac.at(i));
    run.frames(2);
}
void tapCorner(ChildrenRun& run) {
    run.tap(corner(run));
    run.frames(2);
}

TEST(ChildPicker, TheGameStartsThereOnlyWithTwoOrMoreChildren) {
    for (int children : {1, 2, 8}) {
        SCOPED_TRACE(std::to_string(children) + " children");
        ChildrenRun run;
        for (int i = 1; i < children; ++i) run.addChild("", i);
        run.load(0);
        const bool picking = children >= 2;
        EXPECT_EQ(shown(run.any("WhoIsPlaying")), picking);
        EXPECT_EQ(shown(run.any("PrviEkran")), !picking);
        EXPECT_FALSE(shown(run.any("Loader")));
        // Back from a battle (or any later menu), the menu shows, with the
        // child's picture in its corner only when there are several.
        run.load(0);
        EXPECT_FALSE(shown(run.any("WhoIsPlaying")));
        EXPECT_TRUE(shown(run.any("PrviEkran")));
        EXPECT_EQ(cornerShows(run), picking);
        if (!picking) {
            EXPECT_EQ(run.engine.raycast(run.screenPointOf(corner(run))), nullptr);
        }
    }
}

TEST(ChildPicker, CardsShowEachChildInTheListsOrder) {
    const std::string arabic = "\xd9\x84\xd9\x8a\xd9\x84\xd9\x89";  // Layla
    ChildrenRun run;
    run.addChild("Ben", 4);
    const int third = run.addChild(arabic, 9);
    ASSERT_TRUE(run.kids.use(third).ok());
    run.load(0);
    menus::WhoIsPlaying& p = picker(run);
    ASSERT_EQ(p.deca, (std::vector<int>{1, 2, third}));
    const struct {
        int picture;
        std::string name;  // as shown; empty: no name tag
        const char* tile;
    } cards[] = {{0, "", "child_card"}, {4, "Ben", "child_card"}, {9, eng::shapeArabic(arabic), "child_card_current"}};
    for (std::size_t i = 0; i < std::size(cards); ++i) {
        SCOPED_TRACE("card " + std::to_string(i + 1));
        EXPECT_TRUE(shown(p.DugmeIgrac[i]));
        EXPECT_EQ(p.DugmeIgrac[i]->renderer()->texture, cards[i].tile);
        EXPECT_EQ(p.SlikaIgraca[i]->renderer()->texture, animal(cards[i].picture));
        EXPECT_EQ(shown(p.PlocicaImena[i]), !cards[i].name.empty());
        // A tap on the name tag counts for its card; without a name only the
        // tile takes taps.
        const eng::Vec2 tag = run.screenPointOf(*p.PlocicaImena[i]);
        EXPECT_EQ(run.engine.raycast(tag), cards[i].name.empty() ? nullptr : p.DugmeIgrac[i]);
        if (!cards[i].name.empty()) {
            EXPECT_EQ(p.ImeIgraca[i]->text()->text, cards[i].name);
        }
        if (i > 0) {
            EXPECT_GT(p.DugmeIgrac[i]->position().x, p.DugmeIgrac[i - 1]->position().x);
        }
    }
    for (std::size_t i = std::size(cards); i < p.DugmeIgrac.size(); ++i) EXPECT_FALSE(shown(p.DugmeIgrac[i]));
    EXPECT_EQ(run.any("Tekstovi19")->text()->text, "Who is playing?");
    // The title's tag is as wide as the title and no wider than the screen.
    const float tag = run.any("PlocicaNaslova")->renderer()->size.x;
    EXPECT_GT(tag, screen_kit::textWidth("Who is playing?") * run.any("Tekstovi19")->text()->characterSize);
    EXPECT_LT(tag, 17.8f);
}

TEST(ChildPicker, TouchesOnly) {
    ChildrenRun run;
    const int ben = run.addChild("Ben", 4);
    run.load(0);
    ASSERT_TRUE(shown(run.any("WhoIsPlaying")));
    // The child playing taps themselves: on to the menu, nothing rebuilt.
    tapCard(run, 0);
    EXPECT_TRUE(shown(run.any("PrviEkran")));
    EXPECT_FALSE(shown(run.any("WhoIsPlaying")));
    EXPECT_EQ(run.engine.scenesBuilt(), 1);
    EXPECT_EQ(run.kids.currentChild(), 1);
    EXPECT_EQ(cornerAnimal(run), animal(0));

    // The corner opens the screen; another child's card makes them play.
    tapCorner(run);
    EXPECT_TRUE(shown(run.any("WhoIsPlaying")));
    EXPECT_FALSE(shown(run.any("PrviEkran")));
    tapCard(run, 1);
    EXPECT_EQ(run.kids.currentChild(), ben);
    EXPECT_EQ(run.engine.scenesBuilt(), 2);
    EXPECT_TRUE(shown(run.any("PrviEkran")));
    EXPECT_FALSE(shown(run.any("WhoIsPlaying")));
    EXPECT_EQ(cornerAnimal(run), animal(4));
    // The tap that chose went nowhere else: still on the menu.
    run.frames(5);
    EXPECT_TRUE(shown(run.any("PrviEkran")));
    EXPECT_EQ(run.engine.sceneIndex(), 0);

    tapCorner(run);
    EXPECT_EQ(picker(run).DugmeIgrac[1]->renderer()->texture, "child_card_current");
    tapCard(run, 0);
    EXPECT_EQ(run.kids.currentChild(), 1);
    EXPECT_EQ(cornerAnimal(run), animal(0));
}

void enter(ChildrenRun& run) {
    run.pressKey(eng::Key::Enter);
    run.frames(2);
}

TEST(ChildPicker, KeysOnly) {
    ChildrenRun run;
    const int ben = run.addChild("Ben", 4);
    run.load(0);
    // The first card takes the focus first; the arrow keys go along the row.
    run.pressKey(eng::Key::Tab);
    EXPECT_EQ(run.focused(), "DugmeIgrac1");
    run.pressKey(eng::Key::Right);
    EXPECT_EQ(run.focused(), "DugmeIgrac2");
    enter(run);
    EXPECT_EQ(run.kids.currentChild(), ben);
    EXPECT_TRUE(shown(run.any("PrviEkran")));

    // The corner picture is one of the menu's buttons.
    ASSERT_TRUE(run.tabTo("DugmeWhoIsPlaying"));
    enter(run);
    ASSERT_TRUE(shown(run.any("WhoIsPlaying")));
    // Opened from the menu, the back key goes back there and changes nothing.
    run.pressKey(eng::Key::Escape);
    run.frames(2);
    EXPECT_TRUE(shown(run.any("PrviEkran")));
    EXPECT_FALSE(run.engine.quitRequested());
    EXPECT_EQ(run.kids.currentChild(), ben);

    ASSERT_TRUE(run.tabTo("DugmeWhoIsPlaying"));
    enter(run);
    ASSERT_TRUE(run.tabTo("DugmeIgrac1"));
    enter(run);
    EXPECT_EQ(run.kids.currentChild(), 1);
}

TEST(ChildPicker, TheBackKeyOnTheFirstScreenQuitsAsTheMenuDoes) {
    ChildrenRun run;
    run.addChild("Ben", 4);
    run.load(0);
    run.pressKey(eng::Key::Escape);
    EXPECT_TRUE(run.engine.quitRequested());
    EXPECT_EQ(run.kids.currentChild(), 1);
}

// A button's hit area in the world: left, bottom, right, top.
std::array<float, 4> hitRect(const eng::GameObject& b) {
    const eng::Vec3 c = b.position() + b.collider()->center;
    const eng::Vec3 h = b.collider()->size * 0.5f;
    return {c.x - h.x, c.y - h.y, c.x + h.x, c.y + h.y};
}

TEST(ChildPicker, TheCornerAndTheCardsKeepClearOfEverythingOnEveryShape) {
    const std::pair<int, int> shapes[] = {{1024, 768}, {1280, 800}, {1440, 1080}, {1280, 720},
                                          {1920, 1080}, {2400, 1080}, {2560, 1080}, {2532, 1170}};
    for (auto [w, h] : shapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ChildrenRun run;
        for (int picture = 1; picture < children::kMaxChildren; ++picture) run.addChild("Oliver Alexander", picture);
        run.engine.setScreenSize(w, h);
        run.load(0);
        const eng::Vec2 lo = run.engine.viewMin(), hi = run.engine.viewMax();
        auto onScreen = [&](const std::array<float, 4>& r) {
            return r[0] >= lo.x && r[1] >= lo.y && r[2] <= hi.x && r[3] <= hi.y;
        };
        // Every card whole on the screen and taken by its own taps.
        for (eng::GameObject* card : picker(run).DugmeIgrac) {
            EXPECT_TRUE(onScreen(hitRect(*card))) << card->name();
            EXPECT_EQ(run.engine.raycast(run.screenPointOf(*card)), card);
        }
        tapCard(run, 0);
        // The corner picture in the top left corner, whole, clear of every
        // other button of the menu.
        const std::array<float, 4> c = hitRect(corner(run));
        EXPECT_TRUE(onScreen(c));
        EXPECT_LT(c[0] - lo.x, 0.5f);
        EXPECT_LT(hi.y - c[3], 0.5f);
        EXPECT_EQ(run.engine.raycast(run.screenPointOf(corner(run))), &corner(run));
        std::vector<eng::FocusButton> buttons;
        menus::findButtons(*run.engine.currentScene(), buttons);
        int others = 0;
        for (const eng::FocusButton& b : buttons) {
            if (b.object == &corner(run) || !b.object->activeInHierarchy() || !b.object->collider()) continue;
            ++others;
            const std::array<float, 4> o = hitRect(*b.object);
            const bool apart = o[0] >= c[2] || o[2] <= c[0] || o[1] >= c[3] || o[3] <= c[1];
            EXPECT_TRUE(apart) << b.object->name() << " meets the corner picture";
        }
        EXPECT_GE(others, 3);
        // And clear of the game's title.
        const eng::GameObject& title = *run.any("Naslov");
        EXPECT_LE(c[2], title.position().x - title.renderer()->size.x / 2);
    }
}

TEST(ChildPicker, ArabicReadsTheCardsFromTheRight) {
    ChildrenRun run;
    run.prefs.setString("jezik", "local_ar");
    run.addChild("Ben", 4);
    run.addChild("Ana", 5);
    run.load(0);
    const menus::WhoIsPlaying& p = picker(run);
    EXPECT_GT(p.DugmeIgrac[0]->position().x, p.DugmeIgrac[1]->position().x);
    EXPECT_GT(p.DugmeIgrac[1]->position().x, p.DugmeIgrac[2]->position().x);
    EXPECT_EQ(run.any("Tekstovi19")->text()->text, eng::shapeArabic("\xd9\x85\xd9\x86 \xd9\x8a\xd9\x84\xd8\xb9\xd8\xa8\xd8\x9f"));
}

// Two children on one device, each playing on their own.
class TwoChildren : public ::testing::Test {
protected:
    void SetUp() override {
        ben = run.addChild("Ben", 4);
        run.load(0);
        tapCard(run, 0);  // Ana, the first child, plays
    }

    void become(int child) {
        tapCorner(run);
        ASSERT_TRUE(shown(run.any("WhoIsPlaying")));
        tapCard(run, child == 1 ? 0 : 1);
        ASSERT_EQ(run.kids.currentChild(), child);
        ASSERT_TRUE(shown(run.any("PrviEkran")));
    }

    menus::SwipeSkripta& carousel() { return *run.any("SwipeObj")->getBehaviour<menus::SwipeSkripta>(); }

    void chooseDifficulty(const char* button) {
        run.tap(*run.find("DugmeSettings"));
        run.tap(*run.find("DugmeMath"));
        run.tap(*run.find(button));
        run.tap(*run.find("DugmeBack"));
        run.frames(2);
    }

    // Plays level `level` of the carousel to a win and goes back to the menu.
    int winLevel(int level) {
        run.tap(*run.find("DugmePlay"));
        run.frames(2);
        run.tap(*carousel().nivoi.at(static_cast<std::size_t>(level - 1)));
        run.frames(2);
        EXPECT_EQ(run.engine.sceneIndex(), 1);
        const battle_test::Outcome out = battle_test::play(run, 0.5);
        EXPECT_TRUE(out.won) << "level " << level;
        run.seconds(6);
        eng::GameObject* menu = run.find("DugmeMenu");
        EXPECT_NE(menu, nullptr);
        if (menu) run.tap(*menu);
        run.frames(2);
        EXPECT_EQ(run.engine.sceneIndex(), 0);
        return out.answers;
    }

    // What the carousel shows: per level, open or locked and its stars.
    std::vector<std::pair<bool, int>> carouselShows() {
        run.tap(*run.find("DugmePlay"));
        run.frames(2);
        std::vector<std::pair<bool, int>> out;
        menus::SwipeSkripta& c = carousel();
        for (int i = 0; i < 30; ++i) {
            int stars = 0;
            for (std::size_t k = 0; k < 3; ++k)
                stars += shown(c.Zvezdice[static_cast<std::size_t>(i)]->child(k)) ? 1 : 0;
            out.emplace_back(!shown(c.Katanci[static_cast<std::size_t>(i)]), stars);
        }
        run.tap(*c.DugmeBack);
        run.frames(2);
        return out;
    }

    // The chosen difficulty as the settings screen shows it (its unmasked
    // button).
    int difficultyShown() {
        run.tap(*run.find("DugmeSettings"));
        run.tap(*run.find("DugmeMath"));
        int chosen = 0;
        const char* masks[] = {"MaskaEasy", "MaskaNormal", "MaskaHard"};
        for (int d = 0; d < 3; ++d)
            if (!shown(run.any(masks[d]))) chosen = chosen ? -1 : d + 1;
        run.tap(*run.find("DugmeGeneral"));
        run.tap(*run.find("DugmeBack"));
        run.frames(2);
        return chosen;
    }

    // The answers the progress screen counts, by operation.
    std::array<int, 4> progressShows() {
        run.tap(*run.find("DugmeSettings"));
        run.tap(*run.find("DugmeRoditelji"));
        auto& gate = *run.any("ParentGate")->getBehaviour<progress::ParentGate>();
        for (char c : std::to_string(gate.prvi * gate.drugi)) {
            run.tap(*gate.DugmeCifre.at(static_cast<std::size_t>((c - '0' + 9) % 10)));
            run.frame();
        }
        run.tap(*gate.DugmeOk);
        run.frames(2);
        const auto* screen = run.any("ProgressScreen")->getBehaviour<progress::ProgressScreen>();
        EXPECT_TRUE(shown(run.any("ProgressScreen")));
        const std::array<int, 4> byOp = screen->summary().answersByOp;
        run.load(0);
        return byOp;
    }

    ChildrenRun run;
    int ben = 0;
};

TEST_F(TwoChildren, EachPlaysOnTheirOwnProgressAndAnswers) {
    // Ana plays Normal and wins its first level; Ben plays Easy and wins its
    // first two.
    chooseDifficulty("DugmeNormal");
    const int anaAnswers = winLevel(1);
    const auto anaProgress = run.progress();
    const auto anaCarousel = carouselShows();
    const auto anaGrid = progressShows();

    become(ben);
    EXPECT_EQ(difficultyShown(), 1);
    const auto fresh = carouselShows();
    EXPECT_TRUE(fresh[0].first);
    EXPECT_FALSE(fresh[1].first);
    for (const auto& [open, stars] : fresh) EXPECT_EQ(stars, 0);
    EXPECT_EQ(progressShows(), (std::array<int, 4>{}));
    const int benAnswers = winLevel(1) + winLevel(2);
    const auto benProgress = run.progress();
    const auto benCarousel = carouselShows();
    const auto benGrid = progressShows();

    // Each one's own: difficulty, unlocks, stars, scores and answers.
    EXPECT_EQ(anaProgress.at("tezina"), eng::PrefValue(2));
    EXPECT_EQ(benProgress.at("tezina"), eng::PrefValue(1));
    EXPECT_EQ(anaProgress.count("zvezdica21"), 1u);
    EXPECT_EQ(anaProgress.count("zvezdica11"), 0u);
    EXPECT_EQ(benProgress.count("zvezdica11") + benProgress.count("zvezdica12"), 2u);
    EXPECT_EQ(benProgress.count("zvezdica21"), 0u);
    EXPECT_EQ(anaProgress.count("high2"), 0u);
    EXPECT_EQ(benProgress.count("high2"), 1u);
    EXPECT_TRUE(benCarousel[2].first);
    EXPECT_GT(benCarousel[1].second, 0);
    EXPECT_FALSE(anaCarousel[2].first);
    int anaGridTotal = 0, benGridTotal = 0;
    for (int n : anaGrid) anaGridTotal += n;
    for (int n : benGrid) benGridTotal += n;
    EXPECT_EQ(anaGridTotal, anaAnswers);
    EXPECT_EQ(benGridTotal, benAnswers);

    // Back and forth: nothing of either is lost or mixed, and each screen
    // seen before the switch shows the other child's after it.
    for (int round = 0; round < 2; ++round) {
        become(1);
        EXPECT_EQ(run.progress(), anaProgress);
        EXPECT_EQ(difficultyShown(), 2);
        EXPECT_EQ(carouselShows(), anaCarousel);
        become(ben);
        EXPECT_EQ(run.progress(), benProgress);
        EXPECT_EQ(difficultyShown(), 1);
        EXPECT_EQ(carouselShows(), benCarousel);
    }
    EXPECT_EQ(progressShows(), benGrid);
    become(1);
    EXPECT_EQ(progressShows(), anaGrid);
    become(ben);

    // Removing Ana leaves Ben whole, now the only child: the game starts
    // on the menu again and the corner shows nothing.
    ASSERT_TRUE(run.kids.remove(1).ok());
    run.load(0);
    EXPECT_EQ(run.kids.currentChild(), ben);
    EXPECT_EQ(run.progress(), benProgress);
    EXPECT_EQ(carouselShows(), benCarousel);
    EXPECT_EQ(progressShows(), benGrid);
    EXPECT_FALSE(cornerShows(run));
}

}  // namespace
