// The keyboard's focus ring shows on every button and every background and
// covers no text: its two bands' colours, read from their pictures, against
// every colour of the buttons' and screens' art; the bands' widths and the
// parents' keypad message as the real menu scene draws them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "eng/draw_list.hpp"
#include "eng/focus.hpp"
#include "progress/parent_gate.hpp"
#include "scene/menu_support.hpp"

namespace {

using testing_support::SceneRun;

std::string artOf(const std::string& name) {
    std::ifstream in(std::string(SUMSIEGE_ASSET_DIR) + "/art/" + name + ".svg", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Rgb {
    double r, g, b;
};

std::vector<Rgb> fillsOf(const std::string& svg) {
    std::vector<Rgb> out;
    static const std::regex fill("fill=\"#([0-9a-fA-F]{6})\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), fill); it != std::sregex_iterator(); ++it) {
        const unsigned v = static_cast<unsigned>(std::stoul((*it)[1].str(), nullptr, 16));
        out.push_back({((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0});
    }
    return out;
}

double opacityOf(const std::string& svg) {
    static const std::regex op("fill-opacity=\"([0-9.]+)\"");
    std::smatch m;
    return std::regex_search(svg, m, op) ? std::stod(m[1].str()) : 1.0;
}

// Relative luminance and contrast ratio as the web's accessibility rules define them.
double luminance(const Rgb& c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Rgb over(const Rgb& top, double opacity, const Rgb& under) {
    auto mix = [&](double t, double u) { return t * opacity + u * (1 - opacity); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b)};
}

TEST(FocusRing, OneOfItsBandsStandsOutOnEveryColourOfTheButtonsAndScreens) {
    const std::string outerArt = artOf(eng::KeyboardFocus::kRingOuter), innerArt = artOf(eng::KeyboardFocus::kRingInner);
    ASSERT_EQ(fillsOf(outerArt).size(), 1u);
    ASSERT_EQ(fillsOf(innerArt).size(), 1u);
    const Rgb dark = fillsOf(outerArt)[0], light = fillsOf(innerArt)[0];
    const double darkOpacity = opacityOf(outerArt), lightOpacity = opacityOf(innerArt);
    // The buttons the ring goes around and what they stand on.
    const std::vector<std::string> art = {"button_wide", "answer_button", "level_button", "pause_button", "toggle_box",
                                          "language_button", "child_card", "child_card_current", "difficulty_mask",
                                          "icon_menu", "icon_restart", "icon_next", "arrow_left", "arrow_right",
                                          "menu_background", "tab_panel", "settings_card", "dialog_panel",
                                          "panel_won", "panel_lost", "name_plate", "bg_schoolyard", "bg_park",
                                          "bg_street", "bg_graveyard"};
    for (const std::string& name : art) {
        const std::vector<Rgb> fills = fillsOf(artOf(name));
        EXPECT_FALSE(fills.empty()) << name;
        for (const Rgb& c : fills) {
            const double best =
                std::max(contrast(over(dark, darkOpacity, c), c), contrast(over(light, lightOpacity, c), c));
            EXPECT_GE(best, 3.0) << name << ": a colour (" << c.r * 255 << ", " << c.g * 255 << ", " << c.b * 255
                                 << ") where neither band stands out";
        }
    }
}

struct Band {
    float top = 1e9f, bottom = -1e9f, thickness = 0;
};
// The ring's draws of one picture: the box they span, and the width of its top side.
Band bandOf(const SceneRun& run, const char* texture) {
    Band b;
    for (const eng::OverlayDraw& d : run.engine.overlayDraws()) {
        if (d.texture != texture) continue;
        if (d.y < b.top) b.thickness = d.h;
        b.top = std::min(b.top, d.y);
        b.bottom = std::max(b.bottom, d.y + d.h);
    }
    return b;
}

TEST(FocusRing, ItsBandsAreWideAndItLeavesTheKeypadsMessageClear) {
    struct Shape {
        int w, h;
    };
    for (const Shape& shape : {Shape{2532, 1170}, Shape{1170, 2532}, Shape{1024, 768}, Shape{1920, 1080}}) {
        SceneRun run;
        run.engine.setScreenSize(shape.w, shape.h);
        run.prefs.setInt("prvi", 1);
        run.prefs.setString("jezik", "local_en");
        run.load(0);
        menu_tests::pastWhoIsPlaying(run);
        run.tap(*run.find("DugmeSettings"));
        run.frame();
        run.tap(*run.find("DugmeRoditelji"));
        run.frame();
        // A wrong answer, so that the message shows.
        auto& gate = menu_tests::behaviourOn<progress::ParentGate>(run, "ParentGate");
        const int wrong = gate.prvi * gate.drugi + 1;
        for (char c : std::to_string(wrong))
            run.tap(*gate.DugmeCifre.at(static_cast<std::size_t>((c - '0' + 9) % 10)));
        run.tap(*gate.DugmeOk);
        run.frame();
        const std::string at = std::to_string(shape.w) + "x" + std::to_string(shape.h);
        ASSERT_FALSE(gate.Poruka->text()->text.empty()) << at;

        eng::DrawList list;
        list.build(run.engine);
        const eng::DrawItem* message = nullptr;
        for (const eng::DrawItem& i : list.items())
            if (i.id == gate.Poruka && i.kind == eng::DrawItem::Kind::Text) message = &i;
        ASSERT_NE(message, nullptr) << at;
        const float messageBottom = message->at.y + static_cast<float>(message->lineHeight) / 2;

        // Every key of the first row in turn.
        for (const char* key : {"Cifra1", "Cifra2", "Cifra3"}) {
            ASSERT_TRUE(run.tabTo(key)) << at << ": the ring stays on " << run.focused();
            const Band outer = bandOf(run, eng::KeyboardFocus::kRingOuter);
            const Band inner = bandOf(run, eng::KeyboardFocus::kRingInner);
            EXPECT_GE(outer.top, messageBottom - 1) << at << ": the ring around " << key << " reaches "
                                                    << messageBottom - outer.top << " px over the message";
            // The dark band shows outside the light one, each at least 3 px wide.
            EXPECT_GE(inner.top - outer.top, 3.0f) << at;
            EXPECT_GE(inner.thickness, 3.0f) << at;
        }
    }
}

}  // namespace
