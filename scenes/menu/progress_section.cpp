// The parents' corner of the menu: the "For parents" button on the settings
// screen, the parents' question with its keypad, and the progress screen
// with its grid, charts, report and erase buttons.

#include <string>

#include "eng/object.hpp"
#include "hit_area.hpp"
#include "menu/menu_sections.hpp"
#include "menu/parents_parts.hpp"
#include "practice/memory_book.hpp"
#include "progress/colours.hpp"
#include "progress/parent_gate.hpp"
#include "progress/play_settings_sheet.hpp"
#include "progress/progress_screen.hpp"
#include "learning/summary.hpp"
#include "layout/title_room.hpp"

namespace scenes::menu {

namespace parents {

// Two plain rectangles make the sheet: the blue one is 0.2 larger both ways and lies 0.1 further
// back, so 0.1 of it shows on each side. The gate's 9.0 by 8.4 sheet gets a 9.2 by 8.6 edge piece.
// Neither has a collider, so a sheet does not stop taps; dialogSheet adds one for that.
void sheet(MenuScene& s, const std::string& name, eng::GameObject* parent, eng::Vec3 at, eng::Vec2 size) {
    auto& frame = s.scene.create(name + "Okvir", parent);
    frame.setLocalPosition({at.x, at.y, at.z + 0.1f});
    frame.addRenderer().size = {size.x + 0.2f, size.y + 0.2f};
    frame.renderer()->color = {0.19f, 0.37f, 0.70f, 1};
    auto& inside = s.scene.create(name, parent);
    inside.setLocalPosition(at);
    inside.addRenderer().size = size;
    inside.renderer()->color = {0.97f, 0.98f, 0.99f, 1};
}

// The text starts empty and in dark ink, since the sheets behind it are light. Unlike slotText,
// this does not enter the object in Tekstovi, so the words have to come from the caller or from
// the behaviour that is given the object.
eng::GameObject& text(MenuScene& s, std::string name, eng::GameObject* parent, eng::Vec3 at, float size,
                      eng::TextAnchor anchor, bool bold) {
    eng::GameObject& o = s.scene.create(std::move(name), parent);
    o.setLocalPosition(at);
    eng::TextMesh& t = o.addText();
    t.characterSize = size;
    t.anchor = anchor;
    t.bold = bold;
    t.color = kInk;
    return o;
}

// The label's name is built from b.name() because the name argument has been moved from by then:
// "DugmeDa" gets the label "DugmeDaTekst". Pass label when the words are set later; digits and
// signs that stay the same use fixed with a null label. The button joins clickButtons here, so
// callers must not add it again, and it has to be made before wireMenuAudio hands that list over.
eng::GameObject& labelled(MenuScene& s, std::string name, eng::GameObject* parent, eng::Vec3 at, eng::Vec2 size,
                          float textSize, eng::GameObject** label, const std::string& fixed) {
    eng::GameObject& b = button(s, std::move(name), parent, at, size, "button_wide");
    eng::GameObject& t = text(s, b.name() + "Tekst", &b, kOnButton, textSize);
    t.text()->text = fixed;
    if (label) *label = &t;
    s.clickButtons.push_back(&b);
    return b;
}

// Smaller z is nearer the viewer. The dimming at -1.4 lies in front of the page's controls at
// kFront (-0.5), and the panel at -1.5 lies in front of the dimming. The panel has no collider, so
// a tap on its bare parts lands on the dimming behind it. A dialog's own buttons must stand nearer
// still to be hit first; the callers put them at -2.0.
void dialogSheet(MenuScene& s, const std::string& name, eng::GameObject* dialog, eng::Vec2 size) {
    auto& dim = s.scene.create(name + "Zatamnjenje", dialog);
    dim.setLocalPosition({0, 0, -1.4f});
    dim.addRenderer().size = {40.0f, 20.0f};
    dim.renderer()->color = {0, 0, 0, 0.4f};
    dim.addCollider().size = {40.0f, 20.0f, 0.2f};
    sprite(s, name + "Tabla", dialog, {0, 0, -1.5f}, size, "dialog_panel");
}

}  // namespace parents

namespace {
using namespace parents;

void buildGate(MenuScene& s) {
    s.ParentGate = &s.scene.create("ParentGate");
    s.ParentGate->setActive(false);
    auto& g = s.ParentGate->addBehaviour<progress::ParentGate>();
    eng::GameObject* root = s.ParentGate;
    sheet(s, "ParentGateSheet", root, {0, -0.5f, 0.5f}, {9.0f, 8.4f});
    g.Naslov = &text(s, "ParentGateTitle", root, {0, kTopY, kFront}, 0.8f, eng::TextAnchor::Center, true);
    g.Naslov->addBehaviour<::layout::TitleOverTheBoard>();
    g.DugmeNazad = &labelled(s, "ParentGateBack", root, {-6.9f, kTopY, kFront}, kCornerButton, 0.45f, &g.NazadTekst);
    keepUnderTheTop(*g.DugmeNazad);
    g.Pitanje = &text(s, "Pitanje", root, {0, 2.9f, kFront}, 0.42f);
    g.Unos = &text(s, "Unos", root, {0, 2.0f, kFront}, 0.75f, eng::TextAnchor::Center, true);
    // The message stands clear of the focus ring around the keys' first row.
    g.Poruka = &text(s, "Poruka", root, {0, 1.45f, kFront}, 0.32f);
    constexpr eng::Vec2 kKey{1.25f, 0.95f};
    constexpr float kKeyX[3] = {-1.45f, 0, 1.45f};
    // The keys' rows stand a hit area apart, like their columns.
    constexpr float kKeyY[4] = {0.45f, -1.0f, -2.45f, -3.9f};
    for (int d = 1; d <= 9; ++d) {
        const int r = (d - 1) / 3, c = (d - 1) % 3;
        g.DugmeCifre.push_back(&labelled(s, "Cifra" + std::to_string(d), root, {kKeyX[c], kKeyY[r], kFront}, kKey,
                                         0.5f, nullptr, std::to_string(d)));
    }
    g.DugmeBrisi = &labelled(s, "DugmeBrisi", root, {kKeyX[0], kKeyY[3], kFront}, kKey, 0.5f, nullptr, "<");
    g.DugmeCifre.push_back(&labelled(s, "Cifra0", root, {kKeyX[1], kKeyY[3], kFront}, kKey, 0.5f, nullptr, "0"));
    g.DugmeOk = &labelled(s, "DugmeOk", root, {kKeyX[2], kKeyY[3], kFront}, kKey, 0.4f, &g.OkTekst);
}

void buildScreen(MenuScene& s) {
    s.ProgressScreen = &s.scene.create("ProgressScreen");
    s.ProgressScreen->setActive(false);
    auto& n = s.ProgressScreen->addBehaviour<progress::ProgressScreen>();
    eng::GameObject* root = s.ProgressScreen;
    using A = eng::TextAnchor;

    // A plain sheet, so that the grid and the charts read without art behind them.
    sheet(s, "ProgressSheet", root, {0, -0.55f, 0.5f}, {17.3f, 8.6f});
    n.Naslov = &text(s, "ProgressTitle", root, {0, kTopY, kFront}, 0.8f, A::Center, true);
    n.Naslov->addBehaviour<::layout::TitleOverTheBoard>();
    n.DugmeNazad = &labelled(s, "ProgressBack", root, {-6.9f, kTopY, kFront}, kCornerButton, 0.45f, &n.NazadTekst);
    keepUnderTheTop(*n.DugmeNazad);

    // Left: the operation tabs, the grid, its legend.
    constexpr float kLeft = -8.1f;
    static constexpr const char* kSigns[] = {"+", "\xE2\x88\x92", "\xC3\x97", "\xC3\xB7"};
    for (int i = 0; i < 4; ++i) {
        const eng::Vec3 at{kLeft + 0.65f + 1.45f * static_cast<float>(i), 3.05f, kFront};
        auto& tab = labelled(s, "DugmeOperacija" + std::to_string(i + 1), root, at, {1.3f, 0.8f}, 0.5f, nullptr,
                             kSigns[i]);
        // The tab takes taps a fingertip high, reaching down rather than up
        // into the back button's hit area above it.
        tab.collider()->center.y -= hitTop(tab) - hitBottom(*n.DugmeNazad);
        n.DugmeOperacija.push_back(&tab);
        auto& mask = sprite(s, "MaskaOperacija" + std::to_string(i + 1), &tab, {0, 0, -0.2f}, {1.3f, 0.8f},
                            "difficulty_mask");
        n.MaskeOperacija.push_back(&mask);
    }
    n.ImeOperacije = &text(s, "ImeOperacije", root, {kLeft + 5.85f, 3.05f, kFront}, 0.36f, A::Left, true);
    n.Mreza = &s.scene.create("Mreza", root);
    n.Mreza->setLocalPosition({kLeft, 2.6f, kFront});
    {
        // A tap anywhere on the grid chooses the cell under it.
        constexpr eng::Vec2 area = progress::ProgressScreen::kGridArea;
        auto& c = n.Mreza->addCollider();
        c.center = {area.x / 2, -area.y / 2, 0};
        c.size = {area.x, area.y, 0.2f};
    }
    n.Primer = &text(s, "Primer", root, {kLeft, -2.93f, kFront}, 0.26f, A::Left);
    n.Detalj = &text(s, "Detalj", root, {kLeft, -3.3f, kFront}, 0.26f, A::Left, true);
    for (int st = 0; st < 4; ++st) {
        const float x = kLeft + 3.7f * static_cast<float>(st % 2);
        const float y = -3.72f - 0.4f * static_cast<float>(st / 2);
        auto& swatch = s.scene.create("LegendaBoja" + std::to_string(st + 1), root);
        swatch.setLocalPosition({x + 0.15f, y, kFront});
        auto& r = swatch.addRenderer();
        r.size = {0.3f, 0.3f};
        r.color = progress::kStateColours[static_cast<std::size_t>(st)].color;
        r.texture = std::string(progress::kStateMarks[static_cast<std::size_t>(st)]);
        n.Legenda.push_back(&text(s, "Legenda" + std::to_string(st + 1), root, {x + 0.45f, y, kFront}, 0.27f, A::Left));
    }
    n.Pravilo = &text(s, "Pravilo", root, {kLeft, -4.5f, kFront}, 0.21f, A::Left);

    // Right: the week's missed facts, the days, the weeks, the buttons.
    constexpr float kRight = 0.4f;
    n.PropustenoNaslov = &text(s, "PropustenoNaslov", root, {kRight, 3.05f, kFront}, 0.36f, A::Left, true);
    for (int i = 0; i < learning::kMissedShown; ++i)
        n.Propusteno.push_back(&text(s, "Propusteno" + std::to_string(i + 1), root,
                                     {kRight + 0.2f, 2.55f - 0.42f * static_cast<float>(i), kFront}, 0.3f, A::Left));
    n.DaniNaslov = &text(s, "DaniNaslov", root, {kRight, 0.35f, kFront}, 0.3f, A::Left, true);
    n.Dani = &s.scene.create("Dani", root);
    n.Dani->setLocalPosition({kRight, -1.35f, kFront});
    n.DaniMax = &text(s, "DaniMax", root, {kRight - 0.05f, -0.05f, kFront}, 0.2f, A::Right);
    // Under the bars a row of practice marks, then the chart's ends and the marks' legend.
    constexpr float kDaysFootY = -1.7f;
    n.DaniLevo = &text(s, "DaniLevo", root, {kRight, kDaysFootY, kFront}, 0.2f, A::Left);
    n.DaniDesno = &text(s, "DaniDesno", root, {kRight + progress::ProgressScreen::kDaysArea.x, kDaysFootY, kFront}, 0.2f,
                        A::Right);
    constexpr float kLegendLeft = kRight + 2.6f, kLegendRight = kRight + 5.2f;
    n.PracticeLegend = &text(s, "PracticeLegend", root, {kLegendLeft, kDaysFootY, kFront}, 0.2f, A::Left);
    n.PracticeLegendMark = &s.scene.create("PracticeLegendMark", root);
    n.PracticeLegendMark->setLocalPosition({kLegendLeft - 0.16f, kDaysFootY, kFront});
    n.PracticeLegendMark->addRenderer().size = {progress::kPracticeMarkSide, progress::kPracticeMarkSide};
    n.PracticeLegendMark->renderer()->color = progress::kPracticeColour.color;
    n.OveNedelje = &text(s, "OveNedelje", root, {kRight, -2.05f, kFront}, 0.26f, A::Left);
    n.TacnostNaslov = &text(s, "TacnostNaslov", root, {kRight, -2.45f, kFront}, 0.22f, A::Left, true);
    n.Tacnost = &s.scene.create("Tacnost", root);
    n.Tacnost->setLocalPosition({kRight, -3.55f, kFront});
    n.BrzinaNaslov = &text(s, "BrzinaNaslov", root, {kRight + 4.2f, -2.45f, kFront}, 0.22f, A::Left, true);
    n.Brzina = &s.scene.create("Brzina", root);
    n.Brzina->setLocalPosition({kRight + 4.2f, -3.55f, kFront});
    n.DugmeIzvestaj =
        &labelled(s, "DugmeIzvestaj", root, {kRight + 1.9f, -4.25f, kFront}, {3.8f, 0.75f}, 0.3f, &n.IzvestajTekst);
    n.DugmeZaboravi =
        &labelled(s, "DugmeZaboravi", root, {kRight + 6.0f, -4.25f, kFront}, {3.8f, 0.75f}, 0.3f, &n.ZaboraviTekst);
    n.Status = &text(s, "Status", root, {0, 3.58f, kFront}, 0.24f);  // just inside the sheet

    // Lines that start at their column's reading side (the right one in Arabic).
    using ProgressScreen = progress::ProgressScreen;
    const float leftEnd = kLeft + ProgressScreen::kLeftColumnWidth, rightEnd = kRight + ProgressScreen::kDaysArea.x;
    auto column = [&n](eng::GameObject* o, float left, float right) { n.ColumnLines.push_back({o, left, right}); };
    column(n.Primer, kLeft, leftEnd);
    column(n.Detalj, kLeft, leftEnd);
    column(n.PracticeLegend, kLegendLeft, kLegendRight);
    column(n.Pravilo, kLeft, leftEnd);
    column(n.PropustenoNaslov, kRight, rightEnd);
    for (eng::GameObject* o : n.Propusteno) column(o, kRight + 0.2f, rightEnd - 0.2f);
    column(n.DaniNaslov, kRight, rightEnd);
    column(n.OveNedelje, kRight, rightEnd);
    column(n.TacnostNaslov, kRight, kRight + ProgressScreen::kWeeksArea.x);
    column(n.BrzinaNaslov, kRight + 4.2f, rightEnd);

    // The one question before the history goes.
    n.PotvrdaBrisanja = &s.scene.create("PotvrdaBrisanja", root);
    n.PotvrdaBrisanja->setActive(false);
    eng::GameObject* ask = n.PotvrdaBrisanja;
    dialogSheet(s, "Potvrda", ask, {10.0f, 4.6f});
    n.PotvrdaPitanje = &text(s, "PotvrdaPitanje", ask, {0, 0.8f, -2.0f}, 0.34f);
    n.DugmeDa = &labelled(s, "DugmeDa", ask, {-2.2f, -1.0f, -2.0f}, {3.6f, 1.0f}, 0.4f, &n.DaTekst);
    n.DugmeNe = &labelled(s, "DugmeNe", ask, {2.2f, -1.0f, -2.0f}, {3.6f, 1.0f}, 0.4f, &n.NeTekst);
}

// How the battle plays: a button at the top right of the progress screen and
// the sheet it opens, with the calm pace's and less motion's switches.
void buildPlaySettings(MenuScene& s) {
    auto& holder = s.scene.create("PlaySettingsSheet", s.ProgressScreen);
    auto& p = holder.addBehaviour<progress::PlaySettingsSheet>();
    p.ProgressScreen = s.ProgressScreen;
    p.childList = s.services.childList;
    p.DugmePodesavanja = &labelled(s, "DugmePodesavanja", &holder, {6.4f, kTopY, kFront}, {4.2f, 1.0f}, 0.3f,
                                   &p.PodesavanjaTekst);
    keepUnderTheTop(*p.DugmePodesavanja);

    p.Tabla = &s.scene.create("PodesavanjaList", &holder);
    p.Tabla->setActive(false);
    s.ProgressScreen->getBehaviour<progress::ProgressScreen>()->Sheets.push_back(p.Tabla);
    eng::GameObject* sheetRoot = p.Tabla;
    dialogSheet(s, "Podesavanja", sheetRoot, {11.0f, 7.9f});
    p.Naslov = &text(s, "PodesavanjaNaslov", sheetRoot, {0, 3.0f, -2.0f}, 0.45f, eng::TextAnchor::Center, true);
    // Three rows a fingertip apart: two labels with a switch and its cross
    // each, then the practice minutes' label with its three buttons.
    constexpr float kRowY[3] = {1.55f, 0.1f, -1.35f};
    const struct {
        const char* button;
        const char* cross;
        const char* label;
        eng::GameObject** b;
        eng::GameObject** c;
        eng::GameObject** t;
    } rows[2] = {{"DugmePolako", "IksicPolako", "PolakoTekst", &p.DugmePolako, &p.IksicPolako, &p.PolakoTekst},
                 {"DugmeMirnaSlika", "IksicMirnaSlika", "MirnaSlikaTekst", &p.DugmeMirnaSlika, &p.IksicMirnaSlika,
                  &p.MirnaSlikaTekst}};
    for (int i = 0; i < 2; ++i) {
        *rows[i].t = &text(s, rows[i].label, sheetRoot, {p.labelX, kRowY[i], -2.0f}, 0.32f, eng::TextAnchor::Left);
        *rows[i].b = &button(s, rows[i].button, sheetRoot, {p.switchX, kRowY[i], -2.0f}, {1.0f, 1.0f}, "toggle_box");
        *rows[i].c = &sprite(s, rows[i].cross, *rows[i].b, kOnButton, {0.9f, 0.9f}, "icon_cross");
        s.clickButtons.push_back(*rows[i].b);
    }
    p.MinutaTekst = &text(s, "MinutaTekst", sheetRoot, {p.labelX, kRowY[2], -2.0f}, 0.32f, eng::TextAnchor::Left);
    for (std::size_t i = 0; i < learning::kPracticeMinutes.size(); ++i) {
        const int m = learning::kPracticeMinutes[i];
        // Side by side a fingertip apart, the last where the switches stand.
        const eng::Vec3 at{p.switchX - 1.5f * static_cast<float>(2 - i), kRowY[2], -2.0f};
        auto& b = labelled(s, "DugmeMinuta" + std::to_string(m), sheetRoot, at, {1.3f, 1.0f}, 0.4f, nullptr,
                           std::to_string(m));
        p.DugmeMinuta.push_back(&b);
        p.MaskeMinuta.push_back(&sprite(s, "MaskaMinuta" + std::to_string(m), &b, {0, 0, -0.2f}, {1.3f, 1.0f},
                                        "difficulty_mask"));
    }
    p.DugmeOk = &labelled(s, "PodesavanjaOk", sheetRoot, {0, -2.9f, -2.0f}, {3.0f, 1.0f}, 0.4f, &p.OkTekst);
}
}  // namespace

void buildProgress(MenuScene& s) {
    // Top right of the settings screen, opposite its back button.
    s.DugmeRoditelji = &button(s, "DugmeRoditelji", s.Settings, {6.9f, kTopY, kFront}, kCornerButton, "button_wide");
    keepUnderTheTop(*s.DugmeRoditelji);
    auto& open = s.DugmeRoditelji->addBehaviour<progress::OpenParentGate>();
    open.Tekst = &text(s, "DugmeRoditeljiTekst", s.DugmeRoditelji, kOnButton, 0.4f);
    open.DugmeRoditelji = s.DugmeRoditelji;
    s.clickButtons.push_back(s.DugmeRoditelji);
    buildGate(s);
    buildScreen(s);
    buildPlaySettings(s);
    buildProgramSheet(s);
    buildProgressOnPhone(s);
}

void wireProgress(MenuScene& s) {
    auto* open = s.DugmeRoditelji->getBehaviour<progress::OpenParentGate>();
    open->Settings = s.Settings;
    open->ParentGate = s.ParentGate;
    auto* gate = s.ParentGate->getBehaviour<progress::ParentGate>();
    gate->Settings = s.Settings;
    gate->ProgressScreen = s.ProgressScreen;
    auto* screen = s.ProgressScreen->getBehaviour<progress::ProgressScreen>();
    screen->Settings = s.Settings;
    screen->childList = s.services.childList;
    screen->answersOf = s.services.answers;
    // The screen's library sits below the practice scheduler: the plans come from here.
    screen->planner = practice::factPlans;
    wireProgramSheet(s);
}

}  // namespace scenes::menu
