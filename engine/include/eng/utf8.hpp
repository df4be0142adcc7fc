#pragma once
// UTF-8 to code points and back. Decoding is strict: overlong forms,
// surrogates and values above U+10FFFF become U+FFFD, one for each broken
// sequence, and decoding resumes at the first byte that did not fit.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::u32string decodeUtf8(std::string_view s);
// The byte offset of the first broken sequence (by the same rules), if any.
std::optional<std::size_t> firstInvalidUtf8(std::string_view s);
void appendUtf8(std::string& out, char32_t c);
std::string encodeUtf8(std::u32string_view s);

}  // namespace eng
