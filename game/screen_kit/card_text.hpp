#pragma once
// Fitting a child's name or a short label onto a card or into a field: how
// wide a text is, the size at which it fits, where a long one breaks onto two
// lines, and which texts read right to left. The "who is playing?" cards, the
// progress screen's choice of child and the children page all fit their names
// with these, each with its own card's width and sizes.

#include <string>
#include <string_view>

namespace screen_kit {

// Whether a text holds right-to-left letters: Hebrew, Arabic and the scripts
// between them, and Arabic's presentation forms.
bool holdsRightToLeft(std::u32string_view text);
bool holdsRightToLeft(std::string_view utf8);

// A text as it is drawn: shaped when it holds right-to-left letters (a name
// in Arabic on any language's page), else as it is, digits and all.
std::string drawn(std::string_view text);

// About how wide a line of text is, in line heights: a full-width letter
// (Chinese, Japanese, Korean) takes about one, any other letter about 0.6.
float textWidth(std::string_view line);
float textWidth(std::u32string_view line);

// The text size at which `line` fits in `width` world units, at most `size`.
float fittingSize(std::string_view line, float width, float size);

// The smallest text the menu's screens draw a name at: 12 CSS pixels (about
// 2 mm) on a phone held sideways, whose 1170 device pixels (3 to a CSS pixel)
// show the menu's 10 units of height, 117 pixels a unit.
inline constexpr float kSmallestNameSize = 0.31f;

// A card's room for a name: its width, the largest size on one line, the
// largest on two, the smallest size one line may take before the name
// breaks onto two, and the smallest size any line may take.
struct CardRoom {
    float width = 0;
    float size = 0;
    float twoLineSize = 0;
    float smallestOneLine = 0;
    float smallest = kSmallestNameSize;
};

// A name as a card shows it: on one line, or broken in two at the space
// nearest the middle of its width (between two letters there when it has
// none) when one line would be smaller than `smallestOneLine`, at the largest
// size that fits. A name too long for two lines at the smallest size is shown
// at that size: its first line as full as it goes, its second line cut with
// "…". Right-to-left letters are joined and in reading order, line by line.
struct CardText {
    std::string text;
    float size = 0;
};
CardText fitOnCard(std::string_view name, const CardRoom& room);

}  // namespace screen_kit
