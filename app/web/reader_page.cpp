#include "reader_page.hpp"

#include "json_string.hpp"
#include "speech/sentence.hpp"
#include "web/page_bridge.hpp"

namespace web_app {

namespace {

const char* roleName(menus::ReaderRole r) {
    switch (r) {
        case menus::ReaderRole::Switch: return "switch";
        case menus::ReaderRole::Choice: return "choice";
        case menus::ReaderRole::Button: break;
    }
    return "button";
}

const char* surfaceName(menus::ReaderSurface s) {
    switch (s) {
        case menus::ReaderSurface::Dialog: return "dialog";
        case menus::ReaderSurface::Question: return "question";
        case menus::ReaderSurface::Screen: break;
    }
    return "screen";
}

}  // namespace

std::string readerJson(const menus::ReaderView& view) {
    const auto voice = speech::voiceFor(view.language);
    std::string out = "{\"lang\":";
    jsonString(out, voice ? voice->browser : "en");
    out += ",\"dir\":\"";
    out += view.language == "local_ar" ? "rtl" : "ltr";
    out += "\",\"surface\":\"";
    out += surfaceName(view.surface);
    out += "\",\"title\":";
    jsonString(out, view.title);
    out += ",\"lines\":[";
    for (std::size_t i = 0; i < view.lines.size(); ++i) {
        if (i) out += ',';
        jsonString(out, view.lines[i]);
    }
    out += "],\"buttons\":[";
    for (std::size_t i = 0; i < view.buttons.size(); ++i) {
        const menus::ReaderButton& b = view.buttons[i];
        if (i) out += ',';
        out += "{\"label\":";
        jsonString(out, b.label);
        out += ",\"role\":\"";
        out += roleName(b.role);
        out += "\",\"on\":";
        out += b.on ? "true" : "false";
        out += '}';
    }
    out += "],\"focused\":" + std::to_string(view.focused) + ",\"board\":";
    jsonString(out, view.board);
    out += ",\"verdict\":";
    jsonString(out, view.verdict);
    out += '}';
    return out;
}

void ReaderPage::afterFrame(eng::Engine& engine) {
    if (frames_++ % kEveryFrames != 0) return;
    menus::ReaderView view = menus::describeScreen(engine, words_);
    if (view == last_ && !told_.empty()) return;
    last_ = std::move(view);
    told_ = readerJson(last_);
    sumsiege_reader(told_.c_str());
}

const eng::GameObject* ReaderPage::button(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= last_.buttons.size()) return nullptr;
    return last_.buttons[static_cast<std::size_t>(index)].object;
}

void ReaderPage::press(eng::Engine& engine, int index) const {
    // The object is only compared with the buttons reachable next frame: one
    // gone since is not pressed.
    if (const eng::GameObject* b = button(index)) engine.keyboardFocus().press(*b);
}

void ReaderPage::focus(eng::Engine& engine, int index) const {
    if (const eng::GameObject* b = button(index)) engine.keyboardFocus().focusFromOutside(*b);
}

}  // namespace web_app
