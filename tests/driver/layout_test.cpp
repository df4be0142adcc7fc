// Every screen shape the game is played on, through the driver: a `config`
// of the size, then a scene load. For each: where the layout adjusters put
// the hero, the spot the zombies walk to, the flying tools and the pause
// button; the background covering the camera's whole view; and every
// control's collider inside the view, so nothing is cut or out of reach.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver_process.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using driver_tests::DriverProcess;
using nlohmann::json;

namespace {

struct Shape {
    int w, h;
    // Where Rezolucije puts Geek, Gee, the flying tools' holders and the pause
    // button (x; their y is -1, -1, 0 and 4.8).
    float geekX, geeX, leteciX, pauzaX;
    float backgroundScale;  // 1.21 when the width is at least twice the height
};

const Shape kShapes[] = {
    {1024, 768, -0.2f, -6.0f, 1.0f, 6.0f, 1.0f},    // 4:3
    {1280, 800, -1.2f, -7.0f, 0.0f, 7.0f, 1.0f},    // 16:10
    {1440, 1080, -0.2f, -6.0f, 1.0f, 6.0f, 1.0f},   // 4:3
    {1280, 720, -1.7f, -7.5f, -0.5f, 7.5f, 1.0f},   // 16:9
    {1920, 1080, -1.7f, -7.5f, -0.5f, 7.5f, 1.0f},  // 16:9
    {2400, 1080, -1.7f, -7.5f, -0.5f, 7.5f, 1.21f}, // 20:9
    {2560, 1080, -1.7f, -7.5f, -0.5f, 7.5f, 1.21f}, // 21:9
};

struct Rect {
    float l, b, r, t;
};
Rect rectOf(const json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a[3].get<float>()}; }
std::string str(const Rect& r) {
    return "[" + std::to_string(r.l) + ", " + std::to_string(r.b) + ", " + std::to_string(r.r) + ", " +
           std::to_string(r.t) + "]";
}
bool inside(const Rect& a, const Rect& outer) {
    constexpr float e = 1e-3f;
    return a.l >= outer.l - e && a.b >= outer.b - e && a.r <= outer.r + e && a.t <= outer.t + e;
}

// The controls of each scene, shown or not: each screen is checked where it
// stands when it shows.
const std::vector<std::string> kBattleControls = {
    "rez1dugme", "rez2dugme", "rez3dugme", "dugmepauza", "dugmeback",
    // pause and quit dialogs, the battle audio's switches on the pause dialog
    "DugmeResume", "DugmeQuit", "DugmeIksic", "DugmeMusic", "DugmeSoundEffects", "DugmeYes", "DugmeNo",
    // victory and defeat screens (both have a restart and a menu button)
    "DugmeRestart", "DugmeMenu", "DugmeNextLevel",
    // the watch-video offer
    "WatchDugme", "DontWatch"};
// What takes every tap while it shows: a dialog's curtain, the defeat
// screen's panel, the advert blocker, the menu's loading overlay.
const std::vector<std::string> kBattleCatchers = {"ZastorPauza", "ZastorQuit", "ZastorPobeda", "panel", "kolajder"};
const std::vector<std::string> kMenuCatchers = {"Loader"};
const std::vector<std::string> kMenuControls = {
    "DugmePlay", "DugmeSettings", "ContinueDugme",
    // the carousel (the first page's levels) and the settings screen (both have a back button)
    "DugmeBack", "DugmeLevo", "DugmeDesno", "nivoi1", "nivoi5", "nivoi6", "nivoi10", "DugmeGeneral", "DugmeMath",
    "DugmeVibration", "DugmeSoundEff", "DugmeMusic", "DugmeGlasno", "DugmeJezik", "DugmeSubstraction",
    "DugmeMultiplication", "DugmeDivision", "DugmeEasy", "DugmeNormal", "DugmeHard"};

class LayoutTest : public ::testing::Test {
protected:
    static json object(DriverProcess& game, const std::string& name) {
        json objs = game.ask({{"op", "find"}, {"name", name}})["objects"];
        return objs.empty() ? json() : objs[0];
    }
    static std::vector<json> all(DriverProcess& game, const std::string& name) {
        json objs = game.ask({{"op", "find"}, {"name", name}})["objects"];
        return {objs.begin(), objs.end()};
    }
    static Rect view(DriverProcess& game) { return rectOf(game.state()["view"]); }

    // Every object of each name has a collider, and each lies inside the view.
    static void controlsInside(DriverProcess& game, const std::vector<std::string>& names, const Rect& v,
                               const std::string& where) {
        for (const std::string& n : names) {
            auto objs = all(game, n);
            ASSERT_FALSE(objs.empty()) << where << ": no " << n;
            for (const json& o : objs) {
                ASSERT_TRUE(o.contains("colliderBounds")) << where << ": " << o["path"];
                Rect c = rectOf(o["colliderBounds"]);
                EXPECT_TRUE(inside(c, v)) << where << ": " << o["path"].get<std::string>() << " " << str(c)
                                          << " outside the view " << str(v);
            }
        }
    }

    // Each object of each name catches taps over the whole view.
    static void catchersCover(DriverProcess& game, const std::vector<std::string>& names, const Rect& v,
                              const std::string& where) {
        for (const std::string& n : names) {
            auto objs = all(game, n);
            ASSERT_FALSE(objs.empty()) << where << ": no " << n;
            for (const json& o : objs) {
                Rect c = rectOf(o["colliderBounds"]);
                EXPECT_TRUE(inside(v, c)) << where << ": " << n << " " << str(c) << " leaves part of the view "
                                          << str(v);
            }
        }
    }

    testing_support::TempDir tmp{"layout"};
    const fs::path dir = tmp.path();
};

TEST_F(LayoutTest, EveryShapeIsLaidOutCoveredAndReachable) {
    DriverProcess game(dir.string());
    game.ask({{"op", "prefs"},
              {"set", {{"prvi", 1}, {"tezina", 1}, {"nivo1", 1}, {"omogucen1", 1}, {"jezik", "local_en"},
                       {"prviUlaz", "aaa"}, {"music", 1}, {"zvuk", 1}}}});
    float figureFromGee = 0, stopFromFigure = 0;
    for (const Shape& s : kShapes) {
        const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h);
        game.ask({{"op", "config"}, {"width", s.w}, {"height", s.h}});

        // The battle.
        game.ask({{"op", "load"}, {"scene", 1}});
        game.step(30);  // the hero's first clip is over
        const Rect v = view(game);
        EXPECT_NEAR(v.t - v.b, 10.0f, 1e-3) << where << ": the battle's camera keeps its height";
        EXPECT_NEAR(v.r - v.l, 10.0f * s.w / s.h, 1e-3) << where;

        auto x = [&](const std::string& n) { return object(game, n)["position"][0].get<float>(); };
        auto y = [&](const std::string& n) { return object(game, n)["position"][1].get<float>(); };
        EXPECT_FLOAT_EQ(x("Geek"), s.geekX) << where;
        EXPECT_FLOAT_EQ(y("Geek"), -1.0f) << where;
        EXPECT_FLOAT_EQ(x("Gee"), s.geeX) << where;
        EXPECT_FLOAT_EQ(y("Gee"), -1.0f) << where;
        for (const char* n : {"leteci", "leteciR", "leteciRR"}) {
            EXPECT_FLOAT_EQ(x(n), s.leteciX) << where << " " << n;
            EXPECT_FLOAT_EQ(y(n), 0.0f) << where << " " << n;
        }
        EXPECT_FLOAT_EQ(x("Pauza"), s.pauzaX) << where;
        EXPECT_FLOAT_EQ(y("Pauza"), 4.8f) << where;

        // The figure stands just right of Gee, and the zombies stop the same
        // distance in front of it, in every band.
        const float figure = x("Figura");
        const float range = object(game, "Zombie1")["fields"]["umnikprati"]["range"].get<float>();
        if (&s == &kShapes[0]) {
            figureFromGee = figure - s.geeX;
            stopFromFigure = s.geeX + range - figure;
            EXPECT_GT(stopFromFigure, 1.0f) << "the zombie stands before the hero, not in him";
            EXPECT_LT(stopFromFigure, 1.8f) << "and close enough to reach him";
        }
        EXPECT_NEAR(figure - s.geeX, figureFromGee, 1e-4) << where;
        EXPECT_NEAR(s.geeX + range - figure, stopFromFigure, 1e-4) << where;
        // The hero is whole on the screen.
        const Rect hero = rectOf(object(game, "Figura")["bounds"]);
        EXPECT_TRUE(inside(hero, v)) << where << ": hero " << str(hero) << " view " << str(v);

        // The background covers the whole view, grown on 2:1 and wider.
        EXPECT_FLOAT_EQ(object(game, "AdjustScaleBackground")["scale"][0].get<float>(), s.backgroundScale) << where;
        const Rect bg = rectOf(object(game, "Pozadina")["bounds"]);
        EXPECT_TRUE(inside(v, bg)) << where << ": background " << str(bg) << " view " << str(v);

        // The score plate and both numbers sit at the top-left corner.
        const Rect plate = rectOf(object(game, "TablicaRezultata")["bounds"]);
        EXPECT_TRUE(inside(plate, v)) << where << ": " << str(plate);
        EXPECT_LT(plate.l - v.l, 0.5f) << where;
        EXPECT_LT(v.t - plate.t, 0.5f) << where;
        for (const char* n : {"poeni", "highscore", "IkonaPoena", "IkonaRekorda"}) {
            EXPECT_GT(x(n), plate.l) << where << " " << n;
            EXPECT_LT(x(n), plate.r) << where << " " << n;
            EXPECT_GT(y(n), plate.b) << where << " " << n;
            EXPECT_LT(y(n), plate.t) << where << " " << n;
        }
        controlsInside(game, kBattleControls, v, where + " battle");
        catchersCover(game, kBattleCatchers, v, where + " battle");
        // The board itself, not only its buttons.
        EXPECT_TRUE(inside(rectOf(object(game, "HolderZaTablu")["bounds"]), v)) << where;

        // The menu.
        game.ask({{"op", "load"}, {"scene", 0}});
        const Rect mv = view(game);
        EXPECT_GE(mv.r - mv.l, 17.8f - 1e-3) << where << ": the menu keeps its width";
        EXPECT_GE(mv.t - mv.b, 10.0f - 1e-3) << where;
        const Rect mbg = rectOf(object(game, "Pozadina")["bounds"]);
        EXPECT_TRUE(inside(mv, mbg)) << where << ": menu background " << str(mbg) << " view " << str(mv);
        controlsInside(game, kMenuControls, mv, where + " menu");
        catchersCover(game, kMenuCatchers, mv, where + " menu");
    }
}

}  // namespace
