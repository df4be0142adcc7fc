#include "arabic_shaper.hpp"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "eng/log.hpp"
#include "eng/utf8.hpp"

namespace eng {
namespace {

using Text = std::vector<FriBidiChar>;

// FriBidi puts this filler where the alef of a lam-alef ligature was.
constexpr FriBidiChar kLigatureFiller = 0xFEFF;

bool isHaraka(FriBidiChar c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

bool hasRightToLeft(const Text& line) {
    for (FriBidiChar c : line) {
        const FriBidiCharType t = fribidi_get_bidi_type(c);
        if (t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL) return true;
    }
    return false;
}

// Harakat out, digits in Arabic-Indic form, then joining, shaping and visual
// order for a right-to-left paragraph.
Text shapeLine(const Text& logical) {
    Text line;
    line.reserve(logical.size());
    for (FriBidiChar c : logical) {
        if (isHaraka(c)) continue;
        line.push_back(c >= '0' && c <= '9' ? 0x0660 + (c - '0') : c);
    }
    if (line.empty() || !hasRightToLeft(line)) return line;

    Text visual(line.size());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_log2vis(line.data(), static_cast<FriBidiStrIndex>(line.size()), &direction,
                        visual.data(), nullptr, nullptr, nullptr) == 0) {
        // FriBidi fails only when it cannot allocate; show the letters unshaped.
        logLine("Arabic shaper: FriBidi could not reorder a line; left unshaped");
        return line;
    }
    std::erase(visual, kLigatureFiller);
    return visual;
}

}  // namespace

std::string shapeArabic(std::string_view utf8) {
    const std::u32string decoded = decodeUtf8(utf8);
    const Text all(decoded.begin(), decoded.end());
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 2);
    auto begin = all.begin();
    while (true) {
        const auto end = std::find(begin, all.end(), FriBidiChar{'\n'});
        for (FriBidiChar c : shapeLine(Text(begin, end))) appendUtf8(out, static_cast<char32_t>(c));
        if (end == all.end()) break;
        out += '\n';
        begin = end + 1;
    }
    return out;
}

}  // namespace eng
