#pragma once
// The page's layer for screen readers (backends/web/page/page_reader.js): the
// screen's description handed to the page when it changed, and the page's
// presses and focus coming back to the game's buttons.

#include <string>
#include <vector>

#include "eng/engine.hpp"
#include "menus/reader_view.hpp"

namespace web_app {

class ReaderPage {
public:
    // After a frame: the description again, every kEveryFrames frames (a
    // tenth of a second at 60 frames a second, soon enough for a reader),
    // told to the page only when it differs from the last one told.
    void afterFrame(eng::Engine& engine);
    static constexpr int kEveryFrames = 6;
    // The page's button `index` of the last description was pressed (click,
    // Enter on it, a screen reader's action) or took the page's focus.
    void press(eng::Engine& engine, int index) const;
    void focus(eng::Engine& engine, int index) const;

    // The last description as JSON, as told to the page.
    const std::string& told() const { return told_; }

private:
    const eng::GameObject* button(int index) const;

    int frames_ = 0;
    menus::ReaderWords words_;
    menus::ReaderView last_;
    std::string told_;
};

// The description as the page reads it: {"lang", "dir", "surface":
// "screen"|"dialog"|"question", "title", "lines": [...], "buttons": [{"label",
// "role": "button"|"switch"|"choice", "on"}], "focused", "board", "verdict"}.
std::string readerJson(const menus::ReaderView& view);

}  // namespace web_app
