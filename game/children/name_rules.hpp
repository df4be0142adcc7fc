#pragma once
// A child's name as a grown-up types it. The name is optional: an empty text
// means "no name" and the child is known by their picture alone. A name is
// trimmed of spaces at both ends (any script's spaces) and then refused when
// it is only spaces, longer than kMaxNameLength characters (code points),
// not valid UTF-8, or holds a control or invisible formatting character
// (line breaks, tabs, text-direction overrides), which would break the
// screens and the report that show it. A refused name is never stored.

#include <cstddef>
#include <string>
#include <string_view>

namespace children {

inline constexpr std::size_t kMaxNameLength = 24;

// Why a name was refused, for a screen that says it in the player's language.
enum class NameProblem { None, InvalidUtf8, Control, Formatting, OnlySpaces, TooLong };

struct CheckedName {
    std::string name;   // trimmed; empty for "no name"
    std::string error;  // why it was refused; empty when accepted
    NameProblem problem = NameProblem::None;
    bool ok() const { return error.empty(); }
};

CheckedName checkName(std::string_view typed);

// The child's name as a part of a file name (the report's): letters and
// digits of any script kept, every other character (slashes, dots, spaces,
// quotes, look-alike slashes) made a dash, dashes never doubled or at the
// ends; "child<id>" for a child without a name or with nothing left of it.
std::string nameForFile(std::string_view name, int id);

}  // namespace children
