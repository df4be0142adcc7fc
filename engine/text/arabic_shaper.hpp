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

// A text as shapeArabic() gave it, back in reading order with plain letters:
// what a screen reader reads. Each line with Arabic in it is put back into
// logical order (runs of digits and Latin letters keep theirs) and its
// presentation forms and lam-alef ligatures become the letters they stand
// for; the dropped harakat do not come back, the digits stay Arabic-Indic.
// Other lines are left as they are.
std::string unshapeArabic(std::string_view shown);

}  // namespace eng
