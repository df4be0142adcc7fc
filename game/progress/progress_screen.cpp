#include "progress/progress_screen.hpp"

#include <algorithm>

#include "arabic_shaper.hpp"
#include "children/child_history.hpp"
#include "children/child_keys.hpp"
#include "children/child_prefs.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "eng/references.hpp"
#include "progress/charts.hpp"
#include "progress/colours.hpp"
#include "progress/fact_grid.hpp"
#include "progress/report.hpp"
#include "state/keys.hpp"
#include "screen_kit/objects.hpp"

namespace progress {
namespace {

using screen_kit::show;

// Stands for the fact in a line until the line is shaped (a private-use
// character, which the shaper moves as one piece and never changes).
constexpr const char* kFactMark = "\xEE\x80\x80";
// From the practice legend's words to the middle of its mark.
constexpr float kLegendMarkGap = 0.16f;

std::string factLine(const learning::Fact& f) {
    return std::to_string(f.x) + " " + kSigns[f.op - 1] + " " + std::to_string(f.y);
}

}  // namespace

void ProgressScreen::start() { eng::logUnsetReferences(*this); }

void ProgressScreen::onEnable() {
    texts_ = loadProgressTexts(engine().resources(), engine().prefs().getString(state::keys::jezik, "local_en"));
    if (!childList || !childList->roster().roster.find(dete)) dete = childList ? childList->currentChild() : 0;
    summarizeChild();
    // The operation played most comes first.
    int most = 0;
    for (int i = 0; i < 4; ++i)
        if (summary_.answersByOp[static_cast<std::size_t>(i)] > summary_.answersByOp[static_cast<std::size_t>(most)])
            most = i;
    operacija = most + 1;
    page = 0;
    useLayout(wantsPhoneLayout(engine()));
    show(PotvrdaBrisanja, false);
    setText(Status, "");
    refresh();
}

eng::RecordStore& ProgressScreen::answers() {
    if (answersOf && dete > 0) return answersOf->of(dete);
    return engine().history();
}

void ProgressScreen::withChildKeys(const std::function<void(eng::Prefs&)>& use) {
    if (!childList || dete == 0 || dete == childList->currentChild()) {
        use(engine().prefs());
        return;
    }
    children::ChildKeys keys(childList->store(), dete, childList->firstChild());
    use(keys);
}

void ProgressScreen::summarizeChild() {
    learning::ProgramScorer scores;
    state::PracticeProgram program;
    if (scorer) {
        withChildKeys([&program](eng::Prefs& p) { program = state::readProgram(p); });
        scores = [this, program](const std::vector<state::AnswerRecord>& a) { return scorer(a, program); };
    }
    summary_ = learning::summarize(state::answersIn(answers()), engine().device().now(), planner, scores);
    summary_.factSet = std::string(state::factSetName(program.facts));
}

void ProgressScreen::ProgramChanged() {
    summarizeChild();
    refresh();
}

bool ProgressScreen::sheetShown() const {
    return std::any_of(Sheets.begin(), Sheets.end(), [](const eng::GameObject* o) { return o && o->activeSelf(); });
}

void ProgressScreen::ShowChild(int id) {
    if (!childList) return;
    dete = childList->roster().roster.find(id) ? id : childList->currentChild();
    summarizeChild();
    setText(Status, "");
    refresh();
}

void ProgressScreen::alignForReading() {
    const bool rtl = texts_.rightToLeft();
    for (const ColumnLine& l : columnLines()) {
        if (!l.text || !l.text->text()) continue;
        placeForReading(l, rtl);
        // The practice legend's mark stands before its words, on the reading side.
        if (l.text == PracticeLegend && PracticeLegendMark) {
            eng::Vec3 mark = PracticeLegendMark->localPosition();
            mark.x = rtl ? l.right + kLegendMarkGap : l.left - kLegendMarkGap;
            PracticeLegendMark->setLocalPosition(mark);
        }
    }
}

void ProgressScreen::setText(eng::GameObject* o, const std::string& s) {
    screen_kit::setText(o, s, texts_.rightToLeft());
}

void ProgressScreen::setTextWithFact(eng::GameObject* o, const std::string& s, const std::string& fact, bool isPath) {
    if (!o || !o->text()) return;
    std::string line = texts_.rightToLeft() ? eng::shapeArabic(s) : s;
    const std::string shown = texts_.rightToLeft() && !isPath ? eng::shapeArabic(fact) : fact;
    if (auto at = line.find(kFactMark); at != std::string::npos) line.replace(at, std::string(kFactMark).size(), shown);
    o->text()->text = line;
}

void ProgressScreen::refresh() {
    const ProgressTexts& t = texts_;
    setText(Naslov, t[T::Title]);
    setText(NazadTekst, t[T::Back]);
    setText(IzvestajTekst, t[T::SaveReport]);
    setText(ZaboraviTekst, t[T::Forget]);
    setText(PotvrdaPitanje, wrapWords(t[T::ForgetQuestion], 34));
    setText(DaTekst, t[T::ForgetYes]);
    setText(NeTekst, t[T::ForgetNo]);
    // A phone's narrower columns break the longer lines.
    setText(Pravilo, phoneLayout ? wrapWords(t[T::KnownRule], 50) : t[T::KnownRule]);
    for (std::size_t i = 0; i < PageTexts.size(); ++i) setText(PageTexts[i], t[i == 0 ? T::GridPage : T::ChartsPage]);
    setText(PropustenoNaslov, t[T::MissedTitle]);
    setText(DaniNaslov, t[T::PerDayTitle]);
    setText(DaniLevo, t[T::DaysAgo30]);
    setText(DaniDesno, t[T::Today]);
    setText(PracticeLegend, t[T::PracticeSession]);
    setText(TacnostNaslov, t[T::AccuracyTitle]);
    setText(BrzinaNaslov, t[T::SpeedTitle]);

    for (std::size_t i = 0; i < Propusteno.size(); ++i) {
        if (i < summary_.missedThisWeek.size()) {
            const learning::Missed& m = summary_.missedThisWeek[i];
            setTextWithFact(Propusteno[i],
                            std::string(kFactMark) + "   " +
                                fill(t.count(T::WrongOf, m.wrong), {{"w", std::to_string(m.wrong)}, {"n", std::to_string(m.attempts)}}),
                            factLine(m.fact));
        } else {
            setText(Propusteno[i], i > 0 ? std::string()
                                         : summary_.answers == 0 ? t[T::NoAnswers] : t[T::NothingMissed]);
        }
    }
    const learning::Week& week = summary_.weeks.back();
    const std::string thisWeek = week.answers == 0 ? std::string()
                                                   : fill(t[T::ThisWeek], {{"p", std::to_string(week.percentRight())},
                                                                           {"t", seconds(week.medianMs, t)}});
    setText(OveNedelje, phoneLayout ? wrapWords(thisWeek, 60) : thisWeek);
    drawCharts();
    PrikaziOperaciju(operacija);
}

void ProgressScreen::useLayout(bool phone) {
    phoneLayout = phone;
    Layouts.apply(phone);
    alignForReading();
    ShowPage(page);
}

void ProgressScreen::followScreenSize() {
    const bool phone = wantsPhoneLayout(engine());
    if (phone == phoneLayout) return;
    eng::logLine(std::string("Progress: the screen is laid out for ") + (phone ? "a phone" : "a wide screen"));
    useLayout(phone);
    // The texts wrap for the new columns; the operation, the fact and the page stay.
    const int row = izabraniRed, col = izabranaKolona;
    refresh();
    IzaberiCeliju(row, col);
}

void ProgressScreen::ShowPage(int p) {
    page = p == 1 ? 1 : 0;
    const bool grid = !phoneLayout || page == 0, charts = !phoneLayout || page == 1;
    for (eng::GameObject* o : GridPage) show(o, grid);
    for (eng::GameObject* o : ChartsPage) show(o, charts);
    show(Overview, phoneLayout && page == 0);
    for (std::size_t i = 0; i < PageButtons.size(); ++i) {
        show(PageButtons[i], phoneLayout);
        if (i < PageMasks.size()) show(PageMasks[i], static_cast<int>(i) != page);
    }
    // Where no document can be saved (the browser), there is no report button.
    show(DugmeIzvestaj, charts && static_cast<bool>(engine().device().saveDocument));
}

void ProgressScreen::PrikaziOperaciju(int op) {
    if (op < 1 || op > 4) return;
    operacija = op;
    for (std::size_t i = 0; i < MaskeOperacija.size(); ++i) show(MaskeOperacija[i], static_cast<int>(i) + 1 != op);
    const auto i = static_cast<std::size_t>(op - 1);
    setText(ImeOperacije, texts_[operationText(op)]);
    for (std::size_t st = 0; st < Legenda.size() && st < 4; ++st) {
        std::string label = texts_[stateText(static_cast<int>(st))];
        if (st > 0) label += " (" + std::to_string(summary_.counts[i].byState[st]) + ")";
        setText(Legenda[st], label);
    }
    const learning::Grid& g = summary_.grids[i];
    izabraniRed = std::min(7, g.hi);
    izabranaKolona = std::min(8, g.hi);
    drawGrid();
    showChosen();
    showFluency();
}

// Beside the grid: the share of the operation's set that is fluent, and what
// its placement quiz found once there was one.
void ProgressScreen::showFluency() {
    const learning::OperationScore& s = summary_.scores[static_cast<std::size_t>(operacija - 1)];
    setText(Fluency, summary_.scored ? wrapWords(fill(texts_[T::FluencyScore], {{"p", std::to_string(s.score())}}), 14)
                                     : std::string());
    setText(Placement, s.placementAsked > 0
                           ? wrapWords(fill(texts_[T::PlacementLine], {{"k", std::to_string(s.placementKnown)},
                                                                       {"n", std::to_string(s.placementAsked)}}),
                                       18)
                           : std::string());
}

void ProgressScreen::IzaberiCeliju(int row, int col) {
    const learning::Grid& g = summary_.grids[static_cast<std::size_t>(operacija - 1)];
    izabraniRed = std::clamp(row, g.lo, g.hi);
    izabranaKolona = std::clamp(col, g.lo, g.hi);
    showChosen();
}

void ProgressScreen::showChosen() {
    const learning::Grid& g = summary_.grids[static_cast<std::size_t>(operacija - 1)];
    const learning::Fact f = g.factAt(izabraniRed, izabranaKolona);
    // A phone's narrower column breaks the lines.
    auto wrapped = [this](const std::string& s) { return phoneLayout ? wrapWords(s, 44) : s; };
    setTextWithFact(Primer,
                    wrapped(fill(texts_[T::CellExample], {{"r", std::to_string(izabraniRed)},
                                                          {"c", std::to_string(izabranaKolona)},
                                                          {"f", kFactMark}})),
                    factLine(f) + " = " + std::to_string(learning::answerOf(f)));
    if (planner) setTextWithFact(Detalj, wrapped(planLine(summary_.planOf(f), kFactMark, texts_)), factLine(f));
    if (!Mreza) return;
    // A dark square a little larger than the cell, behind it: a frame.
    eng::GameObject& mark = chosenMark_.take(0, *Mreza);
    mark.renderer()->color = kChosenColour.color;
    if (phoneLayout) {
        // The zoomed block follows the chosen cell.
        zoom = zoomWindow(g, zoom, izabraniRed, izabranaKolona, false);
        drawGrid();
        eng::Vec3 at = zoomCellCentre(izabraniRed - zoom.row, izabranaKolona - zoom.col);
        at.z = 0.05f;
        mark.setLocalPosition(at);
        mark.renderer()->size = {kZoomCell, kZoomCell};
        return;
    }
    const GridGeometry geo = gridGeometry(g.span(), kGridArea);
    eng::Vec3 at = geo.at(static_cast<float>(izabranaKolona - g.lo + 1), static_cast<float>(izabraniRed - g.lo + 1));
    at.z = 0.05f;
    mark.setLocalPosition(at);
    mark.renderer()->size = {geo.cell * 1.12f, geo.cell * 1.12f};
}

std::optional<std::pair<int, int>> ProgressScreen::FactAt(eng::Vec2 pointer) const {
    if (!Mreza || engine().raycast(pointer) != Mreza) return std::nullopt;
    const learning::Grid& g = summary_.grids[static_cast<std::size_t>(operacija - 1)];
    const eng::Vec3 world = engine().screenToWorld(pointer);
    const eng::Vec3 origin = Mreza->position();
    const eng::Vec3 scale = Mreza->lossyScale();
    if (scale.x == 0 || scale.y == 0) return std::nullopt;
    const eng::Vec2 point{(world.x - origin.x) / scale.x, (world.y - origin.y) / scale.y};
    if (phoneLayout) {
        const auto cell = zoomCellAt(point, zoomSpan(g));
        if (!cell) return std::nullopt;
        return std::pair{zoom.row + cell->row, zoom.col + cell->col};
    }
    const auto cell = gridGeometry(g.span(), kGridArea).cellAt(point, g.span());
    if (!cell) return std::nullopt;
    return std::pair{g.lo + cell->row, g.lo + cell->col};
}

// A tap on the overview moves the zoomed block to the fact tapped, centred
// on it, and chooses that fact.
void ProgressScreen::moveZoomTo(eng::Vec2 pointer) {
    const learning::Grid& g = summary_.grids[static_cast<std::size_t>(operacija - 1)];
    const eng::Vec3 world = engine().screenToWorld(pointer);
    const eng::Vec3 origin = Overview->position(), scale = Overview->lossyScale();
    if (scale.x == 0 || scale.y == 0) return;
    const auto cell = overviewFactAt(g, {(world.x - origin.x) / scale.x, (world.y - origin.y) / scale.y});
    if (!cell) return;
    zoom = zoomWindow(g, zoom, g.lo + cell->row, g.lo + cell->col, true);
    IzaberiCeliju(g.lo + cell->row, g.lo + cell->col);
}

void ProgressScreen::moveChosen(const eng::InputState& in) {
    // The arrow keys move the chosen cell while the keyboard's ring is on the grid.
    const eng::KeyboardFocus& focus = engine().keyboardFocus();
    if (!Mreza || !focus.ringShown() || focus.focusedName() != Mreza->name()) return;
    int dr = 0, dc = 0;
    if (in.keyDown(eng::Key::Up)) dr -= 1;
    if (in.keyDown(eng::Key::Down)) dr += 1;
    if (in.keyDown(eng::Key::Left)) dc -= 1;
    if (in.keyDown(eng::Key::Right)) dc += 1;
    if (dr != 0 || dc != 0) IzaberiCeliju(izabraniRed + dr, izabranaKolona + dc);
}

void ProgressScreen::drawGrid() {
    if (!Mreza) return;
    const learning::Grid& g = summary_.grids[static_cast<std::size_t>(operacija - 1)];
    if (phoneLayout) {
        cells_.hideFrom(0);
        headers_.hideFrom(0);
        drawZoomedGrid(g, operacija, zoom, *Mreza, zoomCells_, zoomLabels_);
        if (Overview) drawOverview(g, zoom, *Overview, overviewCells_, overviewOutline_);
        return;
    }
    zoomCells_.hideFrom(0);
    zoomLabels_.hideFrom(0);
    drawFactGrid(g, operacija, *Mreza, kGridArea, cells_, headers_);
}

void ProgressScreen::drawCharts() {
    if (Dani) {
        const int top = drawDayChart(summary_.days, *Dani, kDaysArea, dayBars_, dayMarks_);
        setText(DaniMax, summary_.answers == 0 ? std::string() : std::to_string(top));
    }
    const eng::Vec2 weeks = phoneLayout ? kPhoneWeeksArea : kWeeksArea;
    const float figures = phoneLayout ? kPhoneSmallText : 0.2f;
    if (Tacnost) drawWeekChart(summary_.weeks, false, texts_, *Tacnost, weeks, figures, accBars_, accLabels_);
    if (Brzina) drawWeekChart(summary_.weeks, true, texts_, *Brzina, weeks, figures, speedBars_, speedLabels_);
}

void ProgressScreen::SacuvajIzvestaj() {
    const auto& save = engine().device().saveDocument;
    if (!save) return;
    const eng::WallTime now = engine().device().now();
    // The report of the child shown carries their name, inside and in the file's name.
    children::ReportName child;
    int picture = 0;
    if (childList) {
        child = children::reportName(childList->roster().roster, dete);
        if (const children::Child* c = childList->roster().roster.find(dete)) picture = c->picture;
    }
    const std::string path =
        save(reportFileName(now.unixMs, now.utcOffsetMinutes, child.filePart),
             renderReport(summary_, texts_, child.name, reportArt(engine().resources(), picture)));
    if (path.empty()) {
        setText(Status, texts_[T::ReportFailed]);
    } else {
        eng::logLine("Progress: the report is saved in \"" + path + "\"");
        setTextWithFact(Status, fill(texts_[T::ReportSaved], {{"p", kFactMark}}), path, true);
    }
}

void ProgressScreen::Zaboravi() {
    answers().forget();
    // The erase is committed with this frame; what the screen shows is already empty.
    summary_ = learning::summarize({}, engine().device().now(), planner);
    show(PotvrdaBrisanja, false);
    refresh();
    setText(Status, texts_[T::Forgotten]);
}

void ProgressScreen::leave() {
    show(&gameObject(), false);
    show(Settings);
}

void ProgressScreen::update() {
    followScreenSize();
    const eng::InputState& in = engine().input();
    // A sheet over the screen takes the keys and taps itself.
    if (sheetShown()) return;
    const bool asking = PotvrdaBrisanja && PotvrdaBrisanja->activeSelf();
    if (!asking) moveChosen(in);
    if (in.keyUp(eng::Key::Escape)) {
        if (asking)
            show(PotvrdaBrisanja, false);
        else
            leave();
        return;
    }
    if (!in.pointerUp) return;
    eng::GameObject* hit = engine().raycast(in.pointer);
    if (!hit) return;
    if (asking) {
        // The question takes every tap until it is answered.
        if (hit == DugmeDa) Zaboravi();
        if (hit == DugmeNe) show(PotvrdaBrisanja, false);
        return;
    }
    for (std::size_t i = 0; i < DugmeOperacija.size(); ++i)
        if (hit == DugmeOperacija[i]) PrikaziOperaciju(static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < PageButtons.size(); ++i)
        if (hit == PageButtons[i]) ShowPage(static_cast<int>(i));
    if (Overview && hit == Overview) {
        moveZoomTo(in.pointer);
    } else if (hit == Mreza) {
        // Enter on the grid taps its middle: the keys have chosen already.
        if (engine().keyboardFocus().ringShown()) return;
        if (const auto fact = FactAt(in.pointer)) IzaberiCeliju(fact->first, fact->second);
    } else if (hit == DugmeNazad) {
        leave();
    } else if (hit == DugmeIzvestaj) {
        SacuvajIzvestaj();
    } else if (hit == DugmeZaboravi) {
        setText(Status, "");
        show(PotvrdaBrisanja);
    }
}

void ProgressScreen::describe(eng::FieldVisitor& v) {
    v.field("Naslov", Naslov);
    v.field("DugmeNazad", DugmeNazad);
    v.field("NazadTekst", NazadTekst);
    v.field("DugmeOperacija", DugmeOperacija);
    v.field("MaskeOperacija", MaskeOperacija);
    v.field("ImeOperacije", ImeOperacije);
    v.field("DugmeStrana", PageButtons);
    // Not a button of the keyboard's round: the arrow keys on the grid reach every fact.
    v.field("Pregled", Overview);
    v.field("DugmeMreza", Mreza);
    v.field("Primer", Primer);
    v.field("Detalj", Detalj);
    v.field("Legenda", Legenda);
    v.field("Pravilo", Pravilo);
    v.field("PropustenoNaslov", PropustenoNaslov);
    v.field("Propusteno", Propusteno);
    v.field("DaniNaslov", DaniNaslov);
    v.field("Dani", Dani);
    v.field("DaniMax", DaniMax);
    v.field("DaniLevo", DaniLevo);
    v.field("DaniDesno", DaniDesno);
    v.field("PracticeLegend", PracticeLegend);
    v.field("PracticeLegendMark", PracticeLegendMark);
    v.field("OveNedelje", OveNedelje);
    v.field("TacnostNaslov", TacnostNaslov);
    v.field("Tacnost", Tacnost);
    v.field("BrzinaNaslov", BrzinaNaslov);
    v.field("Brzina", Brzina);
    v.field("DugmeIzvestaj", DugmeIzvestaj);
    v.field("IzvestajTekst", IzvestajTekst);
    v.field("DugmeZaboravi", DugmeZaboravi);
    v.field("ZaboraviTekst", ZaboraviTekst);
    v.field("Status", Status);
    v.field("PotvrdaBrisanja", PotvrdaBrisanja);
    v.field("PotvrdaPitanje", PotvrdaPitanje);
    v.field("DugmeDa", DugmeDa);
    v.field("DaTekst", DaTekst);
    v.field("DugmeNe", DugmeNe);
    v.field("NeTekst", NeTekst);
    v.field("Settings", Settings);
    v.field("Fluency", Fluency);
    v.field("Placement", Placement);
    v.field("operacija", operacija);
    v.field("izabraniRed", izabraniRed);
    v.field("izabranaKolona", izabranaKolona);
    v.field("dete", dete);
    v.field("phoneLayout", phoneLayout);
    v.field("page", page);
}

}  // namespace progress
