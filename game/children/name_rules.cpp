#include "children/name_rules.hpp"

#include <cstdio>

#include "eng/utf8.hpp"

namespace children {
namespace {

// Spaces of any script (Unicode's white space without the control
// characters), and the zero-width space, which shows as nothing.
bool isSpace(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// Characters that change how the text around them is laid out or read
// without showing themselves: direction embeddings, overrides and isolates,
// the byte-order mark, annotation marks, and the noncharacters.
bool isFormatting(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF ||
           (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

std::string codePoint(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

CheckedName refused(NameProblem problem, std::string why) { return {{}, std::move(why), problem}; }

}  // namespace

CheckedName checkName(std::string_view typed) {
    if (auto bad = eng::firstInvalidUtf8(typed))
        return refused(NameProblem::InvalidUtf8, "the name is not valid UTF-8 (at byte " + std::to_string(*bad) + ")");
    const std::u32string chars = eng::decodeUtf8(typed);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (isControl(c))
            return refused(NameProblem::Control, "the name holds a control character (" + codePoint(c) + ", character " +
                           std::to_string(i + 1) + ")");
        if (isFormatting(c))
            return refused(NameProblem::Formatting, "the name holds an invisible formatting character (" + codePoint(c) + ", character " +
                           std::to_string(i + 1) + ")");
    }
    std::size_t begin = 0, end = chars.size();
    while (begin < end && isSpace(chars[begin])) ++begin;
    while (end > begin && isSpace(chars[end - 1])) --end;
    if (begin == end && !chars.empty()) return refused(NameProblem::OnlySpaces, "the name is only spaces");
    if (end - begin > kMaxNameLength)
        return refused(NameProblem::TooLong, "the name is too long: " + std::to_string(end - begin) + " characters, at most " +
                       std::to_string(kMaxNameLength));
    return {eng::encodeUtf8(std::u32string_view(chars).substr(begin, end - begin)), {}};
}

std::string nameForFile(std::string_view name, int id) {
    std::string out;
    bool dash = false;
    for (char32_t c : eng::decodeUtf8(name)) {
        const bool asciiWord = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Beyond ASCII: anything but spaces, controls, formatting and the
        // characters drawn like a slash or a colon.
        const bool otherWord = c >= 0xA0 && !isSpace(c) && !isControl(c) && !isFormatting(c) && c != 0xFFFD &&
                               c != 0x2044 && c != 0x2215 && c != 0x29F8 && c != 0xFF0F && c != 0xFF3C && c != 0xFF1A &&
                               c != 0x2236;
        if (asciiWord || otherWord) {
            if (dash && !out.empty()) out += '-';
            dash = false;
            eng::appendUtf8(out, c);
        } else {
            dash = true;
        }
    }
    return out.empty() ? "child" + std::to_string(id) : out;
}

}  // namespace children
