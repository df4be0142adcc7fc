#include "arabic_shaper.hpp"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>
#include <map>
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

bool isForm(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC); }

// Each presentation form and ligature the shaper makes, and the letters it
// stands for: found by shaping every Arabic letter alone and between
// joining neighbours, and lining the result up with what went in.
const std::map<char32_t, std::u32string>& letterOfForm() {
    static const std::map<char32_t, std::u32string> forms = [] {
        std::map<char32_t, std::u32string> out;
        constexpr FriBidiChar kBeh = 0x0628, kLam = 0x0644;
        auto learn = [&](const Text& logical) {
            Text visual = shapeLine(logical);
            std::reverse(visual.begin(), visual.end());
            if (visual.size() == logical.size()) {
                for (std::size_t i = 0; i < visual.size(); ++i)
                    if (isForm(visual[i])) out.emplace(visual[i], std::u32string(1, logical[i]));
                return;
            }
            // One lam-alef ligature: the lam and the alef after it became one form.
            auto lam = std::find(logical.begin(), logical.end(), kLam);
            if (visual.size() + 1 != logical.size() || lam == logical.end() || lam + 1 == logical.end()) return;
            const auto at = static_cast<std::size_t>(lam - logical.begin());
            if (isForm(visual[at])) out.emplace(visual[at], std::u32string{*lam, *(lam + 1)});
        };
        for (FriBidiChar c = 0x0621; c <= 0x06FF; ++c) {
            if (isHaraka(c) || fribidi_get_bidi_type(c) != FRIBIDI_TYPE_AL) continue;
            for (const Text& t : {Text{c}, Text{kBeh, c}, Text{c, kBeh}, Text{kBeh, c, kBeh}, Text{kLam, c},
                                  Text{kBeh, kLam, c}})
                learn(t);
        }
        return out;
    }();
    return forms;
}

FriBidiCharType typeOf(char32_t c) { return fribidi_get_bidi_type(static_cast<FriBidiChar>(c)); }
bool isRightToLeft(char32_t c) { return typeOf(c) == FRIBIDI_TYPE_RTL || typeOf(c) == FRIBIDI_TYPE_AL; }
bool isNumber(char32_t c) { return typeOf(c) == FRIBIDI_TYPE_EN || typeOf(c) == FRIBIDI_TYPE_AN; }

// Where a run that keeps its left-to-right order ends (one past it), for a
// run starting at `i` in the reversed line: Latin letters with what stands
// between two of them, or a number with single separators between its
// digits ("1.5", "1,000"); `i` itself when no such run starts there.
std::size_t keptRunEnd(const std::u32string& line, std::size_t i) {
    if (typeOf(line[i]) == FRIBIDI_TYPE_LTR) {
        std::size_t last = i;
        for (std::size_t k = i + 1; k < line.size() && !isRightToLeft(line[k]); ++k)
            if (typeOf(line[k]) == FRIBIDI_TYPE_LTR) last = k;
        return last + 1;
    }
    if (!isNumber(line[i])) return i;
    std::size_t end = i + 1;
    while (end < line.size()) {
        if (isNumber(line[end])) ++end;
        else if (end + 1 < line.size() && isNumber(line[end + 1]) &&
                 (typeOf(line[end]) == FRIBIDI_TYPE_CS || typeOf(line[end]) == FRIBIDI_TYPE_ES))
            end += 2;
        else
            break;
    }
    return end;
}

std::u32string unshapeLine(const std::u32string& shown) {
    if (std::none_of(shown.begin(), shown.end(), isRightToLeft)) return shown;
    std::u32string line(shown.rbegin(), shown.rend());
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t end = keptRunEnd(line, i);
        if (end > i) {
            std::reverse(line.begin() + static_cast<std::ptrdiff_t>(i), line.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
            continue;
        }
        // Right to left, a bracket was drawn mirrored.
        FriBidiChar mirrored = 0;
        if (fribidi_get_mirror_char(static_cast<FriBidiChar>(line[i]), &mirrored)) line[i] = mirrored;
        ++i;
    }
    std::u32string out;
    const auto& forms = letterOfForm();
    for (char32_t c : line) {
        auto it = forms.find(c);
        if (it == forms.end()) out.push_back(c);
        else out += it->second;
    }
    return out;
}

}  // namespace

std::string unshapeArabic(std::string_view shown) {
    const std::u32string all = decodeUtf8(shown);
    std::string out;
    out.reserve(shown.size());
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = std::min(all.find(U'\n', begin), all.size());
        for (char32_t c : unshapeLine(all.substr(begin, end - begin))) appendUtf8(out, c);
        if (end == all.size()) break;
        out += '\n';
        begin = end + 1;
    }
    return out;
}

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
