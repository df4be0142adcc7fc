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
    for (char32_t c : line) w += fullWidth(c) ? 1.0f : 0.6f;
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
    if (one >= room.smallestOneLine || s.size() < 2) return {drawnAs(s, rtl), one};
    const std::size_t at = breakAt(s);
    std::u32string_view first = std::u32string_view(s).substr(0, at);
    std::u32string_view second = std::u32string_view(s).substr(at);
    if (!second.empty() && second.front() == U' ') second.remove_prefix(1);
    const float size = std::min(room.twoLineSize, room.width / std::max(textWidth(first), textWidth(second)));
    // Broken in reading order, then shaped line by line (shapeArabic keeps
    // the lines' order from top to bottom).
    return {drawnAs(std::u32string(first) + U"\n" + std::u32string(second), rtl), size};
}

}  // namespace screen_kit
