#pragma once
// What a screen reader is told of the screen showing now, made from the
// scene's own objects: the buttons a tap reaches, in the keyboard's reading
// order, each with the label the screen shows for it, whether it is a switch
// (on or off) or one of a choice (chosen or not), and which one has the
// focus; the screen's title and other texts, or the dialog in front of it
// with its own; the board's equation and its verdict while they show. Texts come
// in reading order with plain letters (Arabic as written, not as drawn).
// Two views of an unchanged screen are equal, so a platform tells its reader
// only what changed.
//
// A button's label is its own text; a switch's is the text on its row (its
// card's or its line's label); a button that shows a picture only is named
// by a word of the child's language (assets/labels/local_xx.xml: the pause
// button, the carousel's arrows, a level's number as "Level 7", ...).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "eng/engine.hpp"

namespace menus {

enum class ReaderRole { Button, Switch, Choice };

// What the readable part of the screen is: the screen itself, or a dialog
// in front of it (the rest dimmed behind its curtain), which asks a question
// when all it offers is two answers (quit the level? remove a child?).
enum class ReaderSurface { Screen, Dialog, Question };

struct ReaderButton {
    const eng::GameObject* object = nullptr;
    std::string label;
    ReaderRole role = ReaderRole::Button;
    bool on = false;  // a switch that is on; the chosen one of a choice
    friend bool operator==(const ReaderButton&, const ReaderButton&) = default;
};

struct ReaderView {
    std::string language;  // the child's language key ("local_ar")
    ReaderSurface surface = ReaderSurface::Screen;
    std::string title;               // the screen's title, or the dialog's
    std::vector<std::string> lines;  // the other texts shown, in reading order
    std::vector<ReaderButton> buttons;
    int focused = -1;     // the button with the keyboard's focus; -1 for none
    std::string board;    // the equation, while the board is up
    std::string verdict;  // the board's verdict, while it shows
    friend bool operator==(const ReaderView&, const ReaderView&) = default;
};

// The words for picture-only buttons, in one language; English where the
// language's table is missing or short (one log line).
enum class ReaderWord : std::size_t {
    Pause, PlayAgain, PreviousPage, NextPage, Level, Player, Picture, Close, Menu, WhoIsPlaying, WhoseProgress,
    StarsWon, Points, BestScore,
    Count
};
struct ReaderWords {
    std::string language;
    std::array<std::string, static_cast<std::size_t>(ReaderWord::Count)> words;
    const std::string& operator[](ReaderWord w) const { return words[static_cast<std::size_t>(w)]; }
};
ReaderWords loadReaderWords(const eng::Resources& resources, std::string_view languageKey);

// The view of the engine's screen now. `words` is reloaded when the child's
// language is no longer the one it holds.
ReaderView describeScreen(eng::Engine& engine, ReaderWords& words);

}  // namespace menus
