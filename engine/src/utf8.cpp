/*
 * Converts between UTF-8 and code points. decodeUtf8 and firstInvalidUtf8 both step through the
 * input with decodeAt, which judges one sequence and says how many bytes to move on; the first
 * puts U+FFFD for a broken sequence and continues, the second returns its offset. Encoding works
 * one code point at a time and picks the byte count from its size.
 */
#include "eng/utf8.hpp"

namespace eng {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

// One character at s[i]: its code point and length, or (for a broken
// sequence) ok = false and the number of bytes to skip.
struct Decoded {
    char32_t c;
    std::size_t len;
    bool ok;
};

// Strict: no overlongs, no surrogates, nothing above U+10FFFF.
Decoded decodeAt(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    char32_t c = 0;
    // Smallest code point that needs this length, used to reject overlong forms: C0 AF decodes to
    // 0x2F, which is below 0x80.
    char32_t min = 0;
    if (b < 0x80) return {b, 1, true};
    if ((b & 0xE0) == 0xC0) {
        len = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4, c = b & 0x07, min = 0x10000;
    } else {
        return {kReplacement, 1, false};
    }
    // Counts accepted bytes including the lead, so a failure still moves on by at least one and
    // the callers' loops end. For E2 82 41 it stops at 2: one replacement, then 'A' is decoded by
    // itself.
    std::size_t k = 1;
    for (; k < len && i + k < s.size(); ++k) {
        const auto cb = static_cast<unsigned char>(s[i + k]);
        if ((cb & 0xC0) != 0x80) break;
        c = (c << 6) | (cb & 0x3F);
    }
    if (k < len || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return {kReplacement, k, false};  // resume at the first byte that did not fit
    }
    return {c, len, true};
}
}  // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    // Each step consumes at least one byte, so there are never more code points than bytes.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const Decoded d = decodeAt(s, i);
        out.push_back(d.c);
        i += d.len;
    }
    return out;
}

std::optional<std::size_t> firstInvalidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const Decoded d = decodeAt(s, i);
        if (!d.ok) return i;
        i += d.len;
    }
    return std::nullopt;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The lead byte carries the high bits, the next one the low six: U+00E9 becomes C3 A9.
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

std::string encodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) appendUtf8(out, c);
    return out;
}

}  // namespace eng
