#pragma once
// The texts a sighted child reads on the screen showing now, for a screen
// reader: the screen's title, a dialog in front of the rest (its title, and
// whether it asks a question), and every other line in reading order (rows
// from the top, each row in the language's direction). A text counts when it
// is drawn on the screen and no picture that takes taps lies over it (a
// dialog's curtain, a padlock); the labels of the buttons a tap reaches are
// their buttons' names and are left out here.

#include <string>
#include <string_view>
#include <vector>

#include "eng/engine.hpp"

namespace menus {

struct ReaderLine {
    const eng::GameObject* object;
    std::string text;  // as read
};

struct ReaderTexts {
    // A dialog is over the screen: a see-through curtain over all of it
    // dims and blocks the rest, and only what stands in front of it is read.
    bool dialog = false;
    std::string title;               // the screen's or the dialog's title; "" for none
    std::vector<ReaderLine> lines;  // the other texts, in reading order
    std::vector<bool> ownShows;     // by `own` below
};

// `buttons` are the buttons a tap reaches now (their texts are their
// labels); `own` are texts told apart (the board's equation and verdict),
// left out of the lines: `ownShows` says which of them show.
ReaderTexts readScreenTexts(const eng::Engine& engine, const std::vector<const eng::GameObject*>& buttons,
                            const std::vector<const eng::GameObject*>& own, bool rightToLeft);

// A text as a reader reads it: one line, Arabic in reading order.
std::string readable(std::string_view shown);

}  // namespace menus
