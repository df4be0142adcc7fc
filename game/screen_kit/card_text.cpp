#include "screen_kit/card_text.hpp"

#include <algorithm>
#include <cmath>

#include "arabic_shaper.hpp"
#include "eng/utf8.hpp"

namespace screen_kit {
namespace {

bool fullWidth(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

bool rightToLeftLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

constexpr std::u32string_view kEllipsis = U"…";

// Marks that belong to the letter before them (accents, Arabic vowel signs,
// joiners, variation selectors, skin tones): a line never ends before one.
bool belongsToPrevious(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x0591 && c <= 0x05C7) ||
           (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06ED) || (c >= 0x200C && c <= 0x200D) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0x1F3FB && c <= 0x1F3FF);
}

// How many of the text's first characters fit in `room` width units, never
// ending between a letter and its marks.
std::size_t fittingPrefix(std::u32string_view s, float room) {
    std::size_t n = 0;
    float w = 0;
    while (n < s.size()) {
        std::size_t end = n + 1;
        while (end < s.size() && belongsToPrevious(s[end])) ++end;
        const float more = textWidth(s.substr(n, end - n));
        if (w + more > room) break;
        w += more;
        n = end;
    }
    return n;
}

std::u32string_view trimmed(std::u32string_view s) {
    while (!s.empty() && s.front() == U' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == U' ') s.remove_suffix(1);
    return s;
}

// A name on two lines of `room` width units each: the first as full as it
// goes (at its last space when that leaves it at least half full), the rest
// on the second, cut with an ellipsis where it does not fit.
std::u32string twoFullLines(std::u32string_view s, float room) {
    std::size_t at = std::max<std::size_t>(fittingPrefix(s, room), 1);
    if (at < s.size() && s[at] != U' ') {
        const std::size_t space = s.substr(0, at).rfind(U' ');
        if (space != std::u32string_view::npos && space > 0 && textWidth(s.substr(0, space)) >= room / 2) at = space;
    }
    const std::u32string_view first = trimmed(s.substr(0, at));
    std::u32string_view second = trimmed(s.substr(at));
    std::u32string out(first);
    if (second.empty()) return out;
    out += U'\n';
    if (textWidth(second) <= room) return out + std::u32string(second);
    const std::size_t kept = fittingPrefix(second, room - textWidth(kEllipsis));
    return out + std::u32string(trimmed(second.substr(0, kept))) + std::u32string(kEllipsis);
}

// One line of `room` width units, cut with an ellipsis where it does not fit.
std::u32string oneCutLine(std::u32string_view s, float room) {
    if (textWidth(s) <= room) return std::u32string(s);
    const std::size_t kept = fittingPrefix(s, room - textWidth(kEllipsis));
    return std::u32string(trimmed(s.substr(0, kept))) + std::u32string(kEllipsis);
}

// Where a two-line name breaks: at the space nearest the middle of its
// width, else between the two letters there.
std::size_t breakAt(std::u32string_view s) {
    const float half = textWidth(s) / 2;
    std::size_t best = std::u32string_view::npos;
    float bestOff = 0;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] != U' ') continue;
        const float off = std::abs(textWidth(s.substr(0, i)) - half);
        if (best == std::u32string_view::npos || off < bestOff) best = i, bestOff = off;
    }
    if (best != std::u32string_view::npos) return best;
    std::size_t i = 0;
    while (i < s.size() && textWidth(s.substr(0, i + 1)) <= half) ++i;
    return std::max<std::size_t>(i, 1);
}

std::string drawnAs(std::u32string_view s, bool rightToLeft) {
    const std::string text = eng::encodeUtf8(s);
    return rightToLeft ? eng::shapeArabic(text) : text;
}

}  // namespace

bool holdsRightToLeft(std::u32string_view text) { return std::any_of(text.begin(), text.end(), rightToLeftLetter); }
bool holdsRightToLeft(std::string_view utf8) { return holdsRightToLeft(eng::decodeUtf8(utf8)); }

std::string drawn(std::string_view text) {
    return holdsRightToLeft(text) ? eng::shapeArabic(text) : std::string(text);
}

float textWidth(std::u32string_view line) {
    float w = 0;
    for (char32_t c : line) w += fullWidth(c) || c == kEllipsis.front() ? 1.0f : 0.6f;
    return w;
}
float textWidth(std::string_view line) { return textWidth(eng::decodeUtf8(line)); }

float fittingSize(std::string_view line, float width, float size) {
    const float w = textWidth(line);
    return w * size <= width || w <= 0 ? size : width / w;
}

CardText fitOnCard(std::string_view name, const CardRoom& room) {
    const std::u32string s = eng::decodeUtf8(name);
    if (s.empty()) return {};
    const bool rtl = holdsRightToLeft(s);
    const float one = std::min(room.size, room.width / textWidth(s));
    if (one >= std::max(room.smallestOneLine, room.smallest) || (s.size() < 2 && one >= room.smallest))
        return {drawnAs(s, rtl), one};
    // Broken and cut in reading order, then shaped line by line (shapeArabic
    // keeps the lines' order from top to bottom).
    if (room.twoLineSize < room.smallest)
        return {drawnAs(oneCutLine(s, room.width / room.smallest), rtl), room.smallest};
    const std::size_t at = breakAt(s);
    std::u32string_view first = std::u32string_view(s).substr(0, at);
    std::u32string_view second = std::u32string_view(s).substr(at);
    if (!second.empty() && second.front() == U' ') second.remove_prefix(1);
    const float size = std::min(room.twoLineSize, room.width / std::max(textWidth(first), textWidth(second)));
    if (size >= room.smallest) return {drawnAs(std::u32string(first) + U"\n" + std::u32string(second), rtl), size};
    return {drawnAs(twoFullLines(s, room.width / room.smallest), rtl), room.smallest};
}

}  // namespace screen_kit
