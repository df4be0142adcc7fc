#include "arabic_shaper.hpp"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "eng/log.hpp"

namespace eng {
namespace {

using Text = std::vector<FriBidiChar>;

constexpr FriBidiChar kReplacement = 0xFFFD;
// FriBidi puts this filler where the alef of a lam-alef ligature was.
constexpr FriBidiChar kLigatureFiller = 0xFEFF;

bool isHaraka(FriBidiChar c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

// Decodes UTF-8 strictly (no overlongs, no surrogates, nothing above U+10FFFF).
Text decode(std::string_view s) {
    Text out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        FriBidiChar c = 0;
        FriBidiChar min = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, c = b & 0x07, min = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k < len && i + k < s.size(); ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) break;
            c = (c << 6) | (cb & 0x3F);
        }
        if (k < len || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            i += k;  // resume at the first byte that did not fit
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

void encode(FriBidiChar c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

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
    const Text all = decode(utf8);
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 2);
    auto begin = all.begin();
    while (true) {
        const auto end = std::find(begin, all.end(), FriBidiChar{'\n'});
        for (FriBidiChar c : shapeLine(Text(begin, end))) encode(c, out);
        if (end == all.end()) break;
        out += '\n';
        begin = end + 1;
    }
    return out;
}

}  // namespace eng
