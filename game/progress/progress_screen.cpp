#include "progress/progress_screen.hpp"

#include <algorithm>

#include "arabic_shaper.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "eng/references.hpp"
#include "progress/colours.hpp"
#include "progress/report.hpp"
#include "state/keys.hpp"

namespace progress {
namespace {

void show(eng::GameObject* o, bool on = true) {
    if (o) o->setActive(on);
}

constexpr const char* kSigns[] = {"+", "\xE2\x88\x92", "\xC3\x97", "\xC3\xB7"};
constexpr eng::Color kInk{0.12f, 0.12f, 0.12f, 1};

// Stands for the fact in a line until the line is shaped (a private-use
// character, which the shaper moves as one piece and never changes).
constexpr const char* kFactMark = "\xEE\x80\x80";

std::string factLine(const Fact& f) {
    return std::to_string(f.x) + " " + kSigns[f.op - 1] + " " + std::to_string(f.y);
}

}  // namespace

void Napredak::start() { eng::logUnsetReferences(*this); }

void Napredak::onEnable() {
    texts_ = loadProgressTexts(engine().resources(), engine().prefs().getString(state::keys::jezik, "local_en"));
    summary_ = summarize(engine().history().all(), engine().device().now());
    // The operation played most comes first.
    int most = 0;
    for (int i = 0; i < 4; ++i)
        if (summary_.answersByOp[static_cast<std::size_t>(i)] > summary_.answersByOp[static_cast<std::size_t>(most)])
            most = i;
    operacija = most + 1;
    alignForReading();
    show(PotvrdaBrisanja, false);
    setText(Status, "");
    // Where no document can be saved (the browser), there is no report button.
    show(DugmeIzvestaj, static_cast<bool>(engine().device().saveDocument));
    refresh();
}

void Napredak::alignForReading() {
    const bool rtl = texts_.rightToLeft();
    for (const ColumnLine& l : ColumnLines) {
        if (!l.text || !l.text->text()) continue;
        l.text->text()->anchor = rtl ? eng::TextAnchor::Right : eng::TextAnchor::Left;
        eng::Vec3 at = l.text->localPosition();
        at.x = rtl ? l.right : l.left;
        l.text->setLocalPosition(at);
    }
}

void Napredak::setText(eng::GameObject* o, const std::string& s) {
    if (o && o->text()) o->text()->text = texts_.rightToLeft() ? eng::shapeArabic(s) : s;
}

void Napredak::setTextWithFact(eng::GameObject* o, const std::string& s, const std::string& fact, bool isPath) {
    if (!o || !o->text()) return;
    std::string line = texts_.rightToLeft() ? eng::shapeArabic(s) : s;
    const std::string shown = texts_.rightToLeft() && !isPath ? eng::shapeArabic(fact) : fact;
    if (auto at = line.find(kFactMark); at != std::string::npos) line.replace(at, std::string(kFactMark).size(), shown);
    o->text()->text = line;
}

void Napredak::refresh() {
    const ProgressTexts& t = texts_;
    setText(Naslov, t[T::Title]);
    setText(NazadTekst, t[T::Back]);
    setText(IzvestajTekst, t[T::SaveReport]);
    setText(ZaboraviTekst, t[T::Forget]);
    setText(PotvrdaPitanje, wrapWords(t[T::ForgetQuestion], 34));
    setText(DaTekst, t[T::ForgetYes]);
    setText(NeTekst, t[T::ForgetNo]);
    setText(Pravilo, t[T::KnownRule]);
    setText(PropustenoNaslov, t[T::MissedTitle]);
    setText(DaniNaslov, t[T::PerDayTitle]);
    setText(DaniLevo, t[T::DaysAgo30]);
    setText(DaniDesno, t[T::Today]);
    setText(TacnostNaslov, t[T::AccuracyTitle]);
    setText(BrzinaNaslov, t[T::SpeedTitle]);

    for (std::size_t i = 0; i < Propusteno.size(); ++i) {
        if (i < summary_.missedThisWeek.size()) {
            const Missed& m = summary_.missedThisWeek[i];
            setTextWithFact(Propusteno[i],
                            std::string(kFactMark) + "   " +
                                fill(t[T::WrongOf], {{"w", std::to_string(m.wrong)}, {"n", std::to_string(m.attempts)}}),
                            factLine(m.fact));
        } else {
            setText(Propusteno[i], i > 0 ? std::string()
                                         : summary_.answers == 0 ? t[T::NoAnswers] : t[T::NothingMissed]);
        }
    }
    const Week& week = summary_.weeks.back();
    setText(OveNedelje, week.answers == 0 ? std::string()
                                          : fill(t[T::ThisWeek], {{"p", std::to_string(week.percentRight())},
                                                                  {"t", seconds(week.medianMs, t)}}));
    drawCharts();
    PrikaziOperaciju(operacija);
}

void Napredak::PrikaziOperaciju(int op) {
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
    const Grid& g = summary_.grids[i];
    const int row = std::min(7, g.hi), col = std::min(8, g.hi);
    const Fact ex = g.factAt(row, col);
    setTextWithFact(Primer,
                    fill(texts_[T::CellExample], {{"r", std::to_string(row)}, {"c", std::to_string(col)}, {"f", kFactMark}}),
                    factLine(ex) + " = " + std::to_string(answerOf(ex)));
    drawGrid();
}

eng::GameObject& Napredak::pooled(std::vector<eng::GameObject*>& pool, std::size_t i, eng::GameObject& parent,
                                  bool text) {
    while (pool.size() <= i) {
        eng::GameObject& o = gameObject().scene()->create(text ? "NapredakTekst" : "NapredakPolje", &parent);
        if (text) {
            eng::TextMesh& m = o.addText();
            m.color = kInk;
        } else {
            o.addRenderer();  // no picture: a plain coloured rectangle
        }
        pool.push_back(&o);
    }
    eng::GameObject& o = *pool[i];
    o.setActive(true);
    return o;
}

namespace {
void hideFrom(std::vector<eng::GameObject*>& pool, std::size_t used) {
    for (std::size_t i = used; i < pool.size(); ++i) pool[i]->setActive(false);
}
}  // namespace

void Napredak::drawGrid() {
    if (!Mreza) return;
    const Grid& g = summary_.grids[static_cast<std::size_t>(operacija - 1)];
    const int n = g.span();
    const float cell = std::min(kGridArea.x, kGridArea.y) / static_cast<float>(n + 1);
    const float left = (kGridArea.x - cell * static_cast<float>(n + 1)) / 2;
    auto at = [&](float col, float row) { return eng::Vec3{left + (col + 0.5f) * cell, -(row + 0.5f) * cell, 0}; };

    std::size_t used = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            eng::GameObject& o = pooled(cells_, used++, *Mreza, false);
            o.setLocalPosition(at(static_cast<float>(c + 1), static_cast<float>(r + 1)));
            eng::SpriteRenderer& s = *o.renderer();
            s.size = {cell * 0.88f, cell * 0.88f};
            s.color = kStateColours[static_cast<std::size_t>(g.at(g.lo + r, g.lo + c))].color;
        }
    hideFrom(cells_, used);

    // Numbers along the top and the left; every fifth on a big grid.
    const int stride = n > 26 ? 5 : 1;
    const float size = std::min(std::max(cell * 0.6f, stride > 1 ? 0.2f : 0.0f), 0.3f);
    std::size_t labels = 0;
    eng::GameObject& corner = pooled(headers_, labels++, *Mreza, true);
    corner.setLocalPosition(at(0, 0));
    corner.text()->text = kSigns[operacija - 1];
    corner.text()->characterSize = std::max(cell * 0.7f, 0.25f);
    corner.text()->bold = true;
    for (int i = 0; i < n; ++i) {
        const int number = g.lo + i;
        if (number % stride != 0) continue;
        for (int side = 0; side < 2; ++side) {
            eng::GameObject& o = pooled(headers_, labels++, *Mreza, true);
            o.setLocalPosition(side == 0 ? at(static_cast<float>(i + 1), 0) : at(0, static_cast<float>(i + 1)));
            o.text()->text = std::to_string(number);
            o.text()->characterSize = size;
            o.text()->bold = false;
        }
    }
    hideFrom(headers_, labels);
}

void Napredak::drawCharts() {
    // Answers per day: right at the bottom, wrong stacked on them.
    if (Dani) {
        int top = 1;
        for (const Day& d : summary_.days) top = std::max(top, d.total());
        const float step = kDaysArea.x / static_cast<float>(kDays);
        std::size_t used = 0;
        for (std::size_t i = 0; i < summary_.days.size(); ++i) {
            const Day& d = summary_.days[i];
            float base = 0;
            for (int part = 0; part < 2; ++part) {
                const int count = part == 0 ? d.right : d.wrong;
                if (count == 0) continue;
                const float h = kDaysArea.y * static_cast<float>(count) / static_cast<float>(top);
                eng::GameObject& o = pooled(dayBars_, used++, *Dani, false);
                o.setLocalPosition({step * (static_cast<float>(i) + 0.5f), base + h / 2, 0});
                o.renderer()->size = {step * 0.7f, h};
                o.renderer()->color = part == 0 ? kRightColour.color : kWrongColour.color;
                base += h;
            }
        }
        hideFrom(dayBars_, used);
        setText(DaniMax, summary_.answers == 0 ? std::string() : std::to_string(top));
    }
    // Week by week: the share right, and the typical answer time.
    auto weeks = [&](eng::GameObject* area, std::vector<eng::GameObject*>& bars, std::vector<eng::GameObject*>& labels,
                     bool speed) {
        if (!area) return;
        int slowest = 1000;
        for (const Week& w : summary_.weeks) slowest = std::max(slowest, w.medianMs);
        const float step = kWeeksArea.x / static_cast<float>(kWeeks);
        std::size_t used = 0, texts = 0;
        for (std::size_t i = 0; i < summary_.weeks.size(); ++i) {
            const Week& w = summary_.weeks[i];
            if (w.answers == 0) continue;
            const float share = speed ? static_cast<float>(w.medianMs) / static_cast<float>(slowest)
                                      : static_cast<float>(w.percentRight()) / 100.0f;
            const float h = std::max(kWeeksArea.y * share, 0.02f);
            const float x = step * (static_cast<float>(i) + 0.5f);
            eng::GameObject& b = pooled(bars, used++, *area, false);
            b.setLocalPosition({x, h / 2, 0});
            b.renderer()->size = {step * 0.6f, h};
            b.renderer()->color = speed ? kSpeedColour.color : kRightColour.color;
            eng::GameObject& l = pooled(labels, texts++, *area, true);
            l.setLocalPosition({x, h + 0.14f, 0});
            l.text()->characterSize = 0.2f;
            l.text()->text = speed ? seconds(w.medianMs, texts_) : std::to_string(w.percentRight()) + "%";
            if (texts_.rightToLeft()) l.text()->text = eng::shapeArabic(l.text()->text);
        }
        hideFrom(bars, used);
        hideFrom(labels, texts);
    };
    weeks(Tacnost, accBars_, accLabels_, false);
    weeks(Brzina, speedBars_, speedLabels_, true);
}

void Napredak::SacuvajIzvestaj() {
    const auto& save = engine().device().saveDocument;
    if (!save) return;
    const eng::WallTime now = engine().device().now();
    const std::string path =
        save(reportFileName(now.unixMs, now.utcOffsetMinutes), renderReport(summary_, texts_));
    if (path.empty()) {
        setText(Status, texts_[T::ReportFailed]);
    } else {
        eng::logLine("Progress: the report is saved in \"" + path + "\"");
        setTextWithFact(Status, fill(texts_[T::ReportSaved], {{"p", kFactMark}}), path, true);
    }
}

void Napredak::Zaboravi() {
    engine().history().forget();
    // The erase is committed with this frame; what the screen shows is already empty.
    summary_ = summarize({}, engine().device().now());
    show(PotvrdaBrisanja, false);
    refresh();
    setText(Status, texts_[T::Forgotten]);
}

void Napredak::leave() {
    show(&gameObject(), false);
    show(Settings);
}

void Napredak::update() {
    const eng::InputState& in = engine().input();
    const bool asking = PotvrdaBrisanja && PotvrdaBrisanja->activeSelf();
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
    if (hit == DugmeNazad) {
        leave();
    } else if (hit == DugmeIzvestaj) {
        SacuvajIzvestaj();
    } else if (hit == DugmeZaboravi) {
        setText(Status, "");
        show(PotvrdaBrisanja);
    }
}

void Napredak::describe(eng::FieldVisitor& v) {
    v.field("Naslov", Naslov);
    v.field("DugmeNazad", DugmeNazad);
    v.field("NazadTekst", NazadTekst);
    v.field("DugmeOperacija", DugmeOperacija);
    v.field("MaskeOperacija", MaskeOperacija);
    v.field("ImeOperacije", ImeOperacije);
    v.field("Mreza", Mreza);
    v.field("Primer", Primer);
    v.field("Legenda", Legenda);
    v.field("Pravilo", Pravilo);
    v.field("PropustenoNaslov", PropustenoNaslov);
    v.field("Propusteno", Propusteno);
    v.field("DaniNaslov", DaniNaslov);
    v.field("Dani", Dani);
    v.field("DaniMax", DaniMax);
    v.field("DaniLevo", DaniLevo);
    v.field("DaniDesno", DaniDesno);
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
    v.field("operacija", operacija);
}

}  // namespace progress
