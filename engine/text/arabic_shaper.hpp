#pragma once
// Arabic text for a left-to-right text renderer. Letters are joined into their
// presentation forms (including the lam-alef ligatures) and each line is put
// into visual order, so that drawing the result from left to right reads
// correctly from right to left. Harakat (U+064B..U+065F, U+0670) are dropped
// and ASCII digits become Arabic-Indic digits (U+0660..U+0669).
//
// A line without any right-to-left letter keeps its order: only its digits are
// converted. Lines are separated by '\n' and keep their top-to-bottom order.
// Malformed UTF-8 bytes come out as U+FFFD.

#include <string>
#include <string_view>

namespace eng {

std::string shapeArabic(std::string_view utf8);

}  // namespace eng
