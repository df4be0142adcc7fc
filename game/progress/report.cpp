#include "progress/report.hpp"

#include <algorithm>
#include <cstdio>

#include "progress/colours.hpp"
#include "progress/html.hpp"
#include "progress/report_certificate.hpp"

namespace progress {
namespace {

// The most facts the report's table of facts due soon lists.
constexpr std::size_t kDueSoonShown = 20;

using html::esc;
using html::num;
using html::tag;

const char* kStyle =
    "@page{size:A4;margin:14mm}"
    "body{font-family:'Noto Sans','DejaVu Sans',Arial,sans-serif;color:#222;margin:0}"
    "section.page{break-after:page;page-break-after:always;max-width:182mm;margin:0 auto;padding:4mm 0}"
    "section.page:last-of-type{break-after:auto;page-break-after:auto}"
    "h1{font-size:20pt;margin:0 0 2mm}h2{font-size:14pt;margin:5mm 0 2mm}"
    "p,li{font-size:11pt;margin:1mm 0}"
    "svg{display:block;width:100%;height:auto}"
    "svg.grid{max-height:200mm}"
    // The weeks' two charts side by side, so the overview keeps to one sheet.
    ".pair{display:flex;gap:8mm}.pair>div{flex:1;min-width:0}"
    "svg,ol,.pair{break-inside:avoid;page-break-inside:avoid}"
    "svg text{font-family:inherit}"
    ".legend span{display:inline-block;margin-inline-end:5mm;font-size:10pt}"
    "rect{print-color-adjust:exact;-webkit-print-color-adjust:exact}"
    ".s0{fill:#eeeeee}.s1{fill:#f4a48c}.s2{fill:#b8860b}.s3{fill:#0f5132}"
    ".mark{fill:none;stroke:#fff;stroke-width:1.6;stroke-linecap:round;stroke-linejoin:round}"
    ".legend svg{display:inline-block;width:4mm;height:4mm;margin-inline-end:1.5mm;vertical-align:-0.6mm}"
    ".right{fill:#2e7d4f}.wrong{fill:#e8743b}.speed{fill:#3b6ea8}.practice{fill:#6a3d9a}"
    "table.due{border-collapse:collapse;font-size:11pt}"
    "table.due th,table.due td{padding:1mm 3mm;border-bottom:1px solid #ccc;text-align:start}"
    "svg.certificate{margin-top:30mm}";

// A fact state's cell of side 9 at (x, y): its colour and, as on the screen,
// its mark (nothing, a dot, a slash, a tick), so the state reads without the
// colour too.
std::string stateCell(int state, double x, double y) {
    // The state's number picks the fill through the class s0 to s3. State 0 matches none of the
    // branches below and stays a plain square.
    std::string svg = tag("rect", {{"class", "s" + std::to_string(state)}, {"x", num(x)}, {"y", num(y)},
                                   {"width", "9"}, {"height", "9"}});
    // Gives one "x,y" point of a polyline, relative to the cell's corner. As y grows downwards,
    // the slash from (2, 7) to (7, 2) rises from the lower left to the upper right.
    auto at = [&](double dx, double dy) { return num(x + dx) + "," + num(y + dy); };
    if (state == 1)
        svg += tag("circle", {{"class", "mark"}, {"cx", num(x + 4.5)}, {"cy", num(y + 4.5)}, {"r", "0.9"}});
    else if (state == 2)
        svg += tag("polyline", {{"class", "mark"}, {"points", at(2, 7) + " " + at(7, 2)}});
    else if (state == 3)
        svg += tag("polyline", {{"class", "mark"}, {"points", at(2, 4.7) + " " + at(3.9, 6.6) + " " + at(7.2, 2.6)}});
    return svg;
}

// `top` is the value drawn at the full height of 100, so the caller sets the scale, and first and
// second together should not exceed it. Labels and marks are matched to the values by position,
// and both lists may be shorter than the values.
std::string bars(const std::vector<std::pair<double, double>>& values, double top, const std::string& leftLabel,
                 const std::string& rightLabel, const std::vector<std::string>& labels, std::string_view lowClass,
                 std::string_view highClass, double w = 600, const std::vector<int>& marks = {}) {
    // A bar per value: the first part in lowClass, the second stacked on it in
    // highClass; under a bar, `marks` of it as dots (at most three drawn, the
    // count written beside them). `w` is the chart's width in the units of its
    // 150 high, so a half-width chart keeps its labels as large as a full one's.
    const double base = 125, height = 100;
    // Counting at least one value avoids a division by zero; an empty list draws just the base
    // line and the two end labels.
    const double step = w / static_cast<double>(std::max<std::size_t>(values.size(), 1));
    // Left open on purpose: the shapes are appended one after another and the end tag follows as
    // the last step.
    std::string svg = tag("svg", {{"class", "chart"}, {"viewBox", "0 0 " + num(w) + " 150"}, {"xmlns", "http://www.w3.org/2000/svg"}},
                          {}, false);
    svg += tag("line", {{"x1", "0"}, {"y1", num(base)}, {"x2", num(w)}, {"y2", num(base)}, {"stroke", "#999"}});
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A bar fills 70% of its step with 15% free on either side: 30 values over a width of 600
        // give steps of 20 and bars 14 wide, the first starting at 3.
        const double x = step * static_cast<double>(i) + step * 0.15, bw = step * 0.7;
        // SVG's y runs downwards, so a bar's top edge is the base minus its height. With top 20,
        // 15 right and 5 wrong give a = 75 and b = 25: the lower part starts at y 50 and the upper
        // part at y 25, ending where the lower one begins.
        const double a = top > 0 ? values[i].first / top * height : 0;
        const double b = top > 0 ? values[i].second / top * height : 0;
        if (a > 0)
            svg += tag("rect", {{"class", std::string(lowClass)}, {"x", num(x)}, {"y", num(base - a)}, {"width", num(bw)},
                                {"height", num(a)}});
        if (b > 0)
            svg += tag("rect", {{"class", std::string(highClass)}, {"x", num(x)}, {"y", num(base - a - b)},
                                {"width", num(bw)}, {"height", num(b)}});
        // The label sits 3 units above the whole stack; for a value of zero that is just above the
        // base line.
        if (i < labels.size() && !labels[i].empty())
            svg += tag("text", {{"x", num(x + bw / 2)}, {"y", num(base - a - b - 3)}, {"font-size", "9"},
                                {"text-anchor", "middle"}},
                       esc(labels[i]));
        const int n = i < marks.size() ? marks[i] : 0;
        // The dots are 4.6 apart and centred under the bar as a group: two lie at -2.3 and +2.3
        // from its middle, three at -4.6, 0 and +4.6.
        for (int k = 0; k < std::min(n, 3); ++k)
            svg += tag("circle", {{"class", "practice"}, {"cx", num(x + bw / 2 + (k - (std::min(n, 3) - 1) / 2.0) * 4.6)},
                                  {"cy", "130.5"}, {"r", "1.9"}});
        if (n > 3)
            svg += tag("text", {{"x", num(x + bw / 2)}, {"y", "139"}, {"font-size", "6"}, {"text-anchor", "middle"}},
                       std::to_string(n));
    }
    svg += tag("text", {{"x", "0"}, {"y", "142"}, {"font-size", "10"}}, esc(leftLabel));
    svg += tag("text", {{"x", num(w)}, {"y", "142"}, {"font-size", "10"}, {"text-anchor", "end"}}, esc(rightLabel));
    svg += "</svg>";
    return svg;
}

std::string factLine(const learning::Fact& f);

// A text with the fact in place of its mark \x01: isolated left to right
// (in markup a <bdi>, in plain text such as a tooltip the isolate marks), so
// it reads like the board in every language.
std::string withFact(const std::string& text, const learning::Fact& f, bool markup) {
    std::string out = text;
    if (auto at = out.find('\x01'); at != std::string::npos)
        out.replace(at, 1, markup ? "<bdi dir=\"ltr\">" + esc(factLine(f)) + "</bdi>"
                                  : "\xE2\x81\xA6" + factLine(f) + "\xE2\x81\xA9");
    return out;
}

std::string gridSvg(const learning::Grid& g, const learning::Summary& s, const ProgressTexts& t) {
    const int n = g.span();
    const double cell = 10, size = cell * (n + 1);
    const double font = n > 30 ? 3.5 : 4.5;
    std::string svg = tag("svg", {{"class", "grid"}, {"viewBox", "0 0 " + num(size) + " " + num(size)},
                                  {"xmlns", "http://www.w3.org/2000/svg"}, {"direction", "ltr"}},
                          {}, false);
    static constexpr const char* kSigns[] = {"+", "\xE2\x88\x92", "\xC3\x97", "\xC3\xB7"};
    svg += tag("text", {{"x", "5"}, {"y", "7"}, {"font-size", "7"}, {"text-anchor", "middle"}, {"font-weight", "bold"}},
               kSigns[g.op - 1]);
    for (int i = 0; i < n; ++i) {
        const std::string label = std::to_string(g.lo + i);
        const double at = cell * (i + 1) + cell / 2;
        svg += tag("text", {{"x", num(at)}, {"y", num(cell / 2 + font / 2.8)}, {"font-size", num(font)},
                            {"text-anchor", "middle"}},
                   label);
        svg += tag("text", {{"x", num(cell / 2)}, {"y", num(at + font / 2.8)}, {"font-size", num(font)},
                            {"text-anchor", "middle"}},
                   label);
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int state = static_cast<int>(g.at(g.lo + r, g.lo + c));
            const std::string drawn = stateCell(state, cell * (c + 1) + 0.5, cell * (r + 1) + 0.5);
            // A cell answered before tells (as its tooltip) when it comes up in practice.
            const learning::Fact f = g.factAt(g.lo + r, g.lo + c);
            const learning::FactPlan* plan = state > 0 && !s.plans.empty() ? s.planOf(f) : nullptr;
            if (plan)
                svg += "<g><title>" + esc(withFact(planLine(plan, "\x01", t), f, false)) + "</title>" + drawn + "</g>";
            else
                svg += drawn;
        }
    svg += "</svg>";
    return svg;
}

std::string factLine(const learning::Fact& f) {
    // The board's "x" and "÷" as a parent writes them.
    std::string s = learning::factText(f);
    const std::string times = " x ";
    if (auto at = s.find(times); at != std::string::npos) s.replace(at, times.size(), " \xC3\x97 ");
    const std::string minus = " - ";
    if (auto at = s.find(minus); at != std::string::npos) s.replace(at, minus.size(), " \xE2\x88\x92 ");
    return s;
}

// The facts that come up in practice soonest, the lowest recall first among
// those of one day: a page after the overview, when any fact was met.
std::string practicePage(const learning::Summary& s, const ProgressTexts& t) {
    if (s.plans.empty()) return {};
    std::vector<const learning::FactPlan*> soon;
    for (const learning::FactPlan& p : s.plans) soon.push_back(&p);
    std::stable_sort(soon.begin(), soon.end(), [](const learning::FactPlan* a, const learning::FactPlan* b) {
        if (a->dueInDays != b->dueInDays) return a->dueInDays < b->dueInDays;
        return a->recallTomorrowPercent < b->recallTomorrowPercent;
    });
    if (soon.size() > kDueSoonShown) soon.resize(kDueSoonShown);
    std::string h = "<section class=\"page\" id=\"practice\">";
    h += "<h1>" + esc(t[T::PracticeTitle]) + "</h1>";
    h += "<p class=\"sessions\">" + esc(fill(t.count(T::PracticeCount, s.practiceSessions), {{"n", std::to_string(s.practiceSessions)}})) + "</p>";
    h += "<h2>" + esc(t[T::DueSoonTitle]) + "</h2>";
    h += "<table class=\"due\"><thead><tr><th>" + esc(t[T::FactColumn]) + "</th><th>" + esc(t[T::DueColumn]) +
         "</th><th>" + esc(t[T::RecallColumn]) + "</th></tr></thead><tbody>";
    for (const learning::FactPlan* p : soon)
        h += "<tr><td>" + withFact("\x01", p->fact, true) + "</td><td>" + esc(dueText(p->dueInDays, t)) + "</td><td>" +
             esc(fill(t[T::Percent], {{"p", std::to_string(p->recallTomorrowPercent)}})) + "</td></tr>";
    h += "</tbody></table></section>\n";
    return h;
}

}  // namespace

std::string localDate(std::int64_t unixMs, int utcOffsetMinutes) {
    // Days since 1970-01-01 to a civil date (proleptic Gregorian).
    std::int64_t z = learning::localDay(unixMs, utcOffsetMinutes) + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld", static_cast<long long>(y), static_cast<long long>(m),
                  static_cast<long long>(d));
    return buf;
}

// childPart goes into the name as it stands, so it has to be fit for a file name already. The
// hyphen is added with it, which leaves no doubled hyphen when it is empty.
std::string reportFileName(std::int64_t unixMs, int utcOffsetMinutes, std::string_view childPart) {
    const std::string child = childPart.empty() ? std::string() : std::string(childPart) + "-";
    return "sum-siege-report-" + child + localDate(unixMs, utcOffsetMinutes) + ".html";
}

std::string renderReport(const learning::Summary& s, const ProgressTexts& t, std::string_view child, const ReportArt& art) {
    std::string h;
    h += "<!DOCTYPE html>\n";
    h += tag("html", {{"lang", htmlLanguage(t.language)}, {"dir", t.rightToLeft() ? "rtl" : "ltr"}}, {}, false);
    h += "\n<head>" + tag("meta", {{"charset", "utf-8"}}) +
         tag("meta", {{"name", "viewport"}, {"content", "width=device-width, initial-scale=1"}}) +
         "<title>" + esc(t[T::ReportTitle]) + (child.empty() ? "" : " \xE2\x80\x94 " + esc(child)) +
         "</title><style>" + kStyle + "</style></head>\n<body>\n";

    // The overview. A name is text in any script: isolated, so that its own
    // direction neither takes nor gives any to the words around it.
    h += "<section class=\"page\" id=\"overview\">";
    h += "<h1>" + esc(t[T::ReportTitle]) + "</h1>";
    if (!child.empty()) h += "<h2 class=\"child\"><bdi>" + esc(child) + "</bdi></h2>";
    // The date reads year-month-day in every language: after Arabic words a
    // browser would otherwise put its three numbers in right-to-left order.
    std::string made = esc(fill(t[T::MadeOn], {{"d", "\x01"}}));
    if (auto at = made.find('\x01'); at != std::string::npos)
        made.replace(at, 1, "<bdi dir=\"ltr\">" + localDate(s.madeAtMs, s.utcOffsetMinutes) + "</bdi>");
    h += "<p class=\"made\">" + made + "</p>";
    if (s.answers == 0) {
        h += "<p class=\"none\">" + esc(t[T::NoAnswers]) + "</p></section>\n</body>\n</html>\n";
        return h;
    }
    const int percent = (s.right * 100 + s.answers / 2) / s.answers;
    h += "<p class=\"totals\">" +
         esc(fill(t.count(T::Totals, s.answers), {{"n", std::to_string(s.answers)}, {"p", std::to_string(percent)}})) + "</p>";
    const learning::Week& week = s.weeks.back();
    if (week.answers > 0)
        h += "<p class=\"week\">" +
             esc(fill(t[T::ThisWeek], {{"p", std::to_string(week.percentRight())}, {"t", seconds(week.medianMs, t)}})) +
             "</p>";
    h += "<p class=\"rule\">" + esc(t[T::KnownRule]) + "</p>";

    h += "<h2>" + esc(t[T::MissedTitle]) + "</h2>";
    if (s.missedThisWeek.empty()) {
        h += "<p class=\"missed-none\">" + esc(t[T::NothingMissed]) + "</p>";
    } else {
        h += "<ol class=\"missed\">";
        for (const learning::Missed& m : s.missedThisWeek)
            h += "<li><bdi dir=\"ltr\">" + esc(factLine(m.fact)) + "</bdi> \xE2\x80\x94 " +
                 esc(fill(t.count(T::WrongOf, m.wrong), {{"w", std::to_string(m.wrong)}, {"n", std::to_string(m.attempts)}})) +
                 "</li>";
        h += "</ol>";
    }

    h += "<h2>" + esc(t[T::PerDayTitle]) + "</h2>";
    {
        std::vector<std::pair<double, double>> v;
        double top = 1;
        for (const learning::Day& d : s.days) {
            v.emplace_back(d.right, d.wrong);
            top = std::max(top, double(d.total()));
        }
        std::vector<std::string> labels(s.days.size());
        std::vector<int> sessions;
        for (std::size_t i = 0; i < s.days.size(); ++i) {
            if (s.days[i].total() > 0) labels[i] = std::to_string(s.days[i].total());
            sessions.push_back(s.days[i].practiceSessions);
        }
        h += "<div dir=\"ltr\">" +
             bars(v, top, t[T::DaysAgo30], t[T::Today], labels, "right", "wrong", 600, sessions) + "</div>";
        h += "<p class=\"legend\"><span><svg viewBox=\"0 0 9 9\" xmlns=\"http://www.w3.org/2000/svg\">"
             "<circle class=\"practice\" cx=\"4.5\" cy=\"4.5\" r=\"3\"/></svg>" +
             esc(t[T::PracticeSession]) + "</span><span class=\"sessions\">" +
             esc(fill(t.count(T::PracticeCount, s.practiceSessions), {{"n", std::to_string(s.practiceSessions)}})) + "</span></p>";
    }
    h += "<div class=\"pair\"><div>";
    h += "<h2>" + esc(t[T::AccuracyTitle]) + "</h2>";
    {
        std::vector<std::pair<double, double>> v;
        std::vector<std::string> labels;
        for (const learning::Week& w : s.weeks) {
            v.emplace_back(w.answers ? w.percentRight() : 0, 0);
            labels.push_back(w.answers ? std::to_string(w.percentRight()) + "%" : "");
        }
        h += "<div dir=\"ltr\">" + bars(v, 100, "", "", labels, "right", "wrong", 300) + "</div>";
    }
    h += "</div><div>";
    h += "<h2>" + esc(t[T::SpeedTitle]) + "</h2>";
    {
        std::vector<std::pair<double, double>> v;
        std::vector<std::string> labels;
        double top = 1000;
        for (const learning::Week& w : s.weeks) top = std::max(top, double(w.medianMs));
        for (const learning::Week& w : s.weeks) {
            v.emplace_back(w.medianMs, 0);
            labels.push_back(w.answers ? seconds(w.medianMs, t) + " s" : "");
        }
        h += "<div dir=\"ltr\">" + bars(v, top, "", "", labels, "speed", "speed", 300) + "</div>";
    }
    h += "</div></div>";
    h += "</section>\n";
    h += practicePage(s, t);
    h += certificatePages(s, t, child, art);

    // One page per operation that has answers.
    for (const learning::Grid& g : s.grids) {
        const std::size_t i = static_cast<std::size_t>(g.op - 1);
        if (s.answersByOp[i] == 0) continue;
        h += "<section class=\"page\" id=\"op" + std::to_string(g.op) + "\">";
        h += "<h1>" + esc(t[operationText(g.op)]) + "</h1>";
        // Beside the grid, as on the screen: the fluency score and what placement found.
        if (s.scored) {
            const learning::OperationScore& sc = s.scores[i];
            h += "<p class=\"fluency\">" + esc(fill(t[T::FluencyScore], {{"p", std::to_string(sc.score())}}));
            if (sc.placementAsked > 0)
                h += " \xC2\xB7 " + esc(fill(t[T::PlacementLine], {{"k", std::to_string(sc.placementKnown)},
                                                                  {"n", std::to_string(sc.placementAsked)}}));
            h += "</p>";
        }
        h += "<p class=\"legend\">";
        for (int st = 0; st < 4; ++st) {
            std::string label = t[stateText(st)];
            if (st > 0) label += " (" + std::to_string(s.counts[i].byState[static_cast<std::size_t>(st)]) + ")";
            h += "<span><svg viewBox=\"0 0 9 9\" xmlns=\"http://www.w3.org/2000/svg\">" + stateCell(st, 0, 0) +
                 "</svg>" + esc(label) + "</span>";
        }
        h += "</p>";
        const int row = std::min(7, g.hi), col = std::min(8, g.hi);
        const learning::Fact ex = g.factAt(row, col);
        // The fact reads left to right in every language, like the board.
        std::string example =
            esc(fill(t[T::CellExample], {{"r", std::to_string(row)}, {"c", std::to_string(col)}, {"f", "\x01"}}));
        if (auto at = example.find('\x01'); at != std::string::npos)
            example.replace(at, 1, "<bdi dir=\"ltr\">" + esc(factLine(ex) + " = " + std::to_string(learning::answerOf(ex))) +
                                       "</bdi>");
        h += "<p class=\"example\">" + example + "</p>";
        h += gridSvg(g, s, t);
        h += "</section>\n";
    }
    h += "</body>\n</html>\n";
    return h;
}

}  // namespace progress
