// The progress screen's layout for a phone: where each of its objects stands
// there (two_layouts.hpp), and the objects only a phone shows: the whole
// grid small beside the zoomed block, and the buttons of the two pages.
//
// Page one: the operation tabs, the overview and under it the fluency
// figures, the zoomed block, and in the right-hand column the chosen fact,
// the legend, the rule of a known fact and the practice program's button.
// Page two: the missed facts, the days, the weeks and the report's buttons.

#include <string>
#include <tuple>

#include "eng/object.hpp"
#include "hit_area.hpp"
#include "menu/menu_sections.hpp"
#include "menu/parents_parts.hpp"
#include "progress/program_sheet.hpp"
#include "progress/progress_screen.hpp"
#include "progress/two_layouts.hpp"
#include "progress/zoomed_grid.hpp"

namespace scenes::menu {

namespace {
using namespace parents;
using progress::kPhoneSmallText;

constexpr float kTabsY = 3.05f;
constexpr float kLeft = -8.1f, kRight = 8.2f;
// The right-hand column of the grid's page, beside the zoomed block.
constexpr float kBlockLeft = -4.75f, kBlockTop = 2.0f;
constexpr float kColumnLeft = kBlockLeft + progress::kZoomSide + 0.5f;
// The charts' page: two halves, and the week charts under both.
constexpr float kHalf = 0.4f;
constexpr float kLineText = 0.34f;

struct Phone {
    MenuScene& s;
    progress::ProgressScreen& n;

    // Moves `o` to `at` on a phone, its text `size` high (0: as it is).
    progress::Place& at(eng::GameObject* o, eng::Vec2 at, float size = 0) {
        progress::Place& p = n.Layouts.add(*o);
        p.at.x = at.x;
        p.at.y = at.y;
        if (size > 0) p.textSize = size;
        return p;
    }
    // Keeps `o` where it stands, its text `size` high on a phone.
    void larger(eng::GameObject* o, float size) {
        progress::Place& p = n.Layouts.add(*o);
        p.textSize = size;
        p.x = p.y = p.shape = false;
    }
    // Moves `o` up or down to `y` on a phone, its text `size` high (0: as
    // it is), leaving its x to its sheet.
    void lower(eng::GameObject* o, float y, float size = 0) {
        progress::Place& p = n.Layouts.add(*o);
        p.at.y = y;
        if (size > 0) p.textSize = size;
        p.x = p.shape = false;
    }
    void column(eng::GameObject* o, float left, float right) { n.PhoneColumnLines.push_back({o, left, right}); }
};

void buildPageButtons(Phone& f) {
    MenuScene& s = f.s;
    progress::ProgressScreen& n = f.n;
    const eng::GameObject* above = s.scene.findAll("DugmePodesavanja").front();
    constexpr eng::Vec2 kSize{2.7f, 0.8f};
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* label = nullptr;
        const float x = kRight - kSize.x / 2 - static_cast<float>(1 - i) * (kSize.x + 0.2f);
        auto& b = labelled(s, "DugmeStrana" + std::to_string(i + 1), s.ProgressScreen, {x, kTabsY, kFront}, kSize,
                           kLineText, &label);
        // Like the operation tabs: a fingertip high, reaching down rather
        // than into the hit area of the button above.
        b.collider()->center.y -= hitTop(b) - hitBottom(*above);
        b.setActive(false);
        n.PageButtons.push_back(&b);
        n.PageTexts.push_back(label);
        n.PageMasks.push_back(&sprite(s, "MaskaStrana" + std::to_string(i + 1), &b, {0, 0, -0.2f}, kSize,
                                      "difficulty_mask"));
    }
}

void buildOverview(Phone& f) {
    auto& o = f.s.scene.create("Pregled", f.s.ProgressScreen);
    o.setLocalPosition({kLeft, kBlockTop, kFront});
    auto& c = o.addCollider();
    c.center = {progress::kOverviewSide / 2, -progress::kOverviewSide / 2, 0};
    c.size = {progress::kOverviewSide, progress::kOverviewSide, 0.2f};
    o.setActive(false);
    f.n.Overview = &o;
}

void placeGridPage(Phone& f, eng::GameObject* programButton, eng::GameObject* programText) {
    progress::ProgressScreen& n = f.n;
    for (eng::GameObject* tab : n.DugmeOperacija) n.GridPage.push_back(tab);
    n.GridPage.push_back(n.ImeOperacije);
    progress::Place& grid = f.at(n.Mreza, {kBlockLeft, kBlockTop});
    grid.hitCentre = {progress::kZoomSide / 2, -progress::kZoomSide / 2, 0};
    grid.hitSize = {progress::kZoomSide, progress::kZoomSide, 0.2f};
    n.GridPage.push_back(n.Mreza);

    // Under the overview: the operation's fluency.
    f.at(n.Fluency, {kLeft, -1.5f}, kLineText);
    f.at(n.Placement, {kLeft, -2.65f}, kPhoneSmallText);
    f.column(n.Fluency, kLeft, kBlockLeft - 0.3f);
    f.column(n.Placement, kLeft, kBlockLeft - 0.3f);

    // Beside the block: the chosen fact, the legend, the rule, the program.
    f.at(n.Primer, {kColumnLeft, 1.75f}, kLineText);
    f.at(n.Detalj, {kColumnLeft, 1.0f}, kLineText);
    for (eng::GameObject* o : {n.Primer, n.Detalj}) f.column(o, kColumnLeft, kRight);
    for (std::size_t st = 0; st < n.Legenda.size(); ++st) {
        const float y = 0.0f - 0.48f * static_cast<float>(st);
        eng::GameObject* swatch = f.s.scene.findAll("LegendaBoja" + std::to_string(st + 1)).front();
        f.at(swatch, {kColumnLeft + 0.18f, y}).picture = {0.36f, 0.36f};
        f.at(n.Legenda[st], {kColumnLeft + 0.55f, y}, kPhoneSmallText);
        n.GridPage.push_back(swatch);
        n.GridPage.push_back(n.Legenda[st]);
    }
    f.at(n.Pravilo, {kColumnLeft, -2.35f}, kPhoneSmallText);
    f.column(n.Pravilo, kColumnLeft, kRight);
    progress::Place& program = f.at(programButton, {(kColumnLeft + kRight) / 2, -3.95f});
    program.picture = {kRight - kColumnLeft, 1.0f};
    program.hitSize.x = program.picture.x;
    f.larger(programText, kLineText);
    for (eng::GameObject* o : {n.Primer, n.Detalj, n.Pravilo, n.Fluency, n.Placement, programButton})
        n.GridPage.push_back(o);
}

void placeChartsPage(Phone& f) {
    progress::ProgressScreen& n = f.n;
    // The missed facts in the left half, clear of the day chart's top figure.
    constexpr float kMissedRight = kHalf - 0.8f;
    f.at(n.PropustenoNaslov, {kLeft, kTabsY}, 0.36f);
    f.column(n.PropustenoNaslov, kLeft, kMissedRight);
    for (std::size_t i = 0; i < n.Propusteno.size(); ++i) {
        f.at(n.Propusteno[i], {kLeft + 0.2f, 2.4f - 0.45f * static_cast<float>(i)}, kLineText);
        f.column(n.Propusteno[i], kLeft + 0.2f, kMissedRight - 0.2f);
    }
    f.at(n.OveNedelje, {kLeft, -0.1f}, kPhoneSmallText);
    f.column(n.OveNedelje, kLeft, kMissedRight);

    // The days, in the right half.
    constexpr float kDaysBase = 0.55f, kFootY = 0.05f;
    const float daysRight = kHalf + progress::ProgressScreen::kDaysArea.x;
    f.at(n.DaniNaslov, {kHalf, 2.4f}, kLineText);
    f.column(n.DaniNaslov, kHalf, daysRight);
    f.at(n.Dani, {kHalf, kDaysBase});
    f.at(n.DaniMax, {kHalf - 0.05f, kDaysBase + progress::ProgressScreen::kDaysArea.y}, kPhoneSmallText);
    f.at(n.DaniLevo, {kHalf, kFootY}, kPhoneSmallText);
    f.at(n.DaniDesno, {daysRight, kFootY}, kPhoneSmallText);
    constexpr float kLegendLeft = kHalf + 2.75f, kLegendRight = kHalf + 5.55f;
    f.at(n.PracticeLegend, {kLegendLeft, kFootY}, kPhoneSmallText);
    f.at(n.PracticeLegendMark, {kLegendLeft - 0.16f, kFootY});
    f.column(n.PracticeLegend, kLegendLeft, kLegendRight);

    // The weeks, side by side under both halves.
    constexpr float kWeeksTitleY = -0.8f, kWeeksBase = -3.05f;
    const float speedLeft = kRight - progress::ProgressScreen::kPhoneWeeksArea.x;
    f.at(n.TacnostNaslov, {kLeft, kWeeksTitleY}, kLineText);
    f.column(n.TacnostNaslov, kLeft, kLeft + progress::ProgressScreen::kPhoneWeeksArea.x);
    f.at(n.Tacnost, {kLeft, kWeeksBase});
    f.at(n.BrzinaNaslov, {speedLeft, kWeeksTitleY}, kLineText);
    f.column(n.BrzinaNaslov, speedLeft, kRight);
    f.at(n.Brzina, {speedLeft, kWeeksBase});

    // The report's buttons along the bottom.
    constexpr float kButtonsY = -4.15f;
    constexpr eng::Vec2 kButton{4.8f, 0.9f};
    for (auto [b, label, x] : {std::tuple{n.DugmeIzvestaj, n.IzvestajTekst, kLeft + kButton.x / 2 + 0.6f},
                               std::tuple{n.DugmeZaboravi, n.ZaboraviTekst, kRight - kButton.x / 2 - 0.6f}}) {
        progress::Place& p = f.at(b, {x, kButtonsY});
        p.picture = kButton;
        p.hitSize.x = kButton.x;
        f.larger(label, kLineText);
    }
    for (eng::GameObject* o : {n.PropustenoNaslov, n.OveNedelje, n.DaniNaslov, n.Dani, n.DaniMax, n.DaniLevo,
                               n.DaniDesno, n.PracticeLegend, n.PracticeLegendMark, n.TacnostNaslov, n.Tacnost,
                               n.BrzinaNaslov, n.Brzina, n.DugmeZaboravi})
        n.ChartsPage.push_back(o);
    for (eng::GameObject* o : n.Propusteno) n.ChartsPage.push_back(o);
}

}  // namespace

void buildProgressOnPhone(MenuScene& s) {
    auto& n = *s.ProgressScreen->getBehaviour<progress::ProgressScreen>();
    Phone f{s, n};
    buildPageButtons(f);
    buildOverview(f);
    auto& program = *s.ProgramSheet->getBehaviour<progress::ProgramSheet>();
    placeGridPage(f, program.DugmeProgram, program.ProgramText);
    placeChartsPage(f);
    // What the report's buttons did, above them: the top of the sheet has no room left.
    f.at(n.Status, {0, -3.4f}, kPhoneSmallText);
    n.ChartsPage.push_back(n.Status);
    for (eng::GameObject* o : s.scene.findAll("DugmePodesavanjaTekst")) f.larger(o, kPhoneSmallText);
    // The practice program's sheet: its smaller texts grow, and the rows
    // under the fact sets move down, so that each button's hit area is a
    // fingertip high clear of the fact set's buttons above it.
    for (eng::GameObject* o : {program.OrderText, program.FactsText}) f.larger(o, kPhoneSmallText);
    for (eng::GameObject* o : program.OrderMarks) f.larger(o, kPhoneSmallText);
    f.lower(program.ThresholdText, -1.5f, kPhoneSmallText);
    for (eng::GameObject* o : program.DugmeThreshold) f.lower(o, -1.6f);
    f.lower(program.NoteText, -1.95f, kPhoneSmallText);
    f.lower(program.FollowsText, -2.4f, kPhoneSmallText);
    f.lower(program.DugmeOk, -3.15f);
}

}  // namespace scenes::menu
