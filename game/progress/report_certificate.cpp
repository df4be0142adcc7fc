#include "progress/report_certificate.hpp"

#include "children/pictures.hpp"
#include "eng/log.hpp"
#include "progress/certificate.hpp"
#include "progress/html.hpp"

namespace progress {
namespace {

using html::esc;
using html::num;
using html::tag;

// An SVG file without what may come before its root element, to sit inside
// the page's own SVG.
std::string inner(const std::string& file) {
    const std::size_t at = file.find("<svg");
    return at == std::string::npos ? std::string() : file.substr(at);
}

std::string words(double x, double y, double size, std::string_view text, bool bold = false,
                  std::string_view colour = "#3d2614") {
    return tag("text", {{"x", num(x)}, {"y", num(y)}, {"font-size", num(size)}, {"text-anchor", "middle"},
                        {"font-weight", bold ? "bold" : "normal"}, {"fill", std::string(colour)}},
               esc(text));
}

// The paper is 1400 x 1000; the places are those of the certificate screen.
std::string page(const CertificateText& c, int op, const ReportArt& art) {
    std::string svg = tag("svg", {{"class", "certificate"}, {"viewBox", "0 0 1400 1000"},
                                  {"xmlns", "http://www.w3.org/2000/svg"}},
                          {}, false);
    svg += inner(art.paper);
    if (const std::string animal = inner(art.picture); !animal.empty())
        svg += "<g transform=\"translate(150 300) scale(1.7)\">" + animal + "</g>";
    svg += words(700, 235, 96, c.title, true);
    svg += words(820, 400, fittedSize(c.name, 680, 70), c.name, true, "#24458c");
    svg += words(820, 630, 46, c.knows);
    svg += words(820, 735, 44, c.facts, true);
    svg += words(520, 845, 32, c.date);
    svg += "</svg>";
    return "<section class=\"page\" id=\"certificate" + std::to_string(op) + "\">" + svg + "</section>\n";
}

}  // namespace

ReportArt reportArt(const eng::Resources& resources, int picture) {
    ReportArt art;
    if (auto paper = resources.loadText("art/certificate.svg")) art.paper = *paper;
    if (!children::validPicture(picture)) picture = 0;
    if (auto animal = resources.loadText("art/" + std::string(children::kPictures[static_cast<std::size_t>(picture)]) +
                                         ".svg"))
        art.picture = *animal;
    return art;
}

std::string certificatePages(const learning::Summary& s, const ProgressTexts& t, std::string_view child, const ReportArt& art) {
    std::string out;
    for (const learning::OperationScore& score : s.scores) {
        if (!score.done()) continue;
        if (art.paper.empty()) {
            eng::logLine("Report: no certificate paper (art/certificate.svg); its pages are left out");
            return {};
        }
        out += page(certificateText(t, child, score.op, s.factSet, s.madeAtMs, s.utcOffsetMinutes), score.op, art);
    }
    return out;
}

}  // namespace progress
