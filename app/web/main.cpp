// The game in a web page: the page (backends/web/page) drives it through the
// functions below, one call per browser event and one frame per animation
// frame.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/log.hpp"
#include "children/key_routing.hpp"
#include "eng/system_locale.hpp"
#include "learning/mastery.hpp"
#include "practice/class_program.hpp"
#include "children/child_history.hpp"
#include "children/child_prefs.hpp"
#include "scenes.hpp"
#include "speech/sentence.hpp"
#include "state/answers.hpp"
#include "state/keys.hpp"
#include "web/browser_history.hpp"
#include "web/browser_prefs.hpp"
#include "web/store_text.hpp"
#include "web/canvas_presenter.hpp"
#include "web/page_bridge.hpp"
#include "web/web_audio.hpp"
#include "web/web_input.hpp"
#include "web/web_speech.hpp"
#include "json_string.hpp"
#include "reader_page.hpp"

namespace {

using web_app::jsonString;

// Each answer kept in the browser, also told to the page as it is recorded
// (a school's learning platform hears of every answer).
struct ToldAnswers {
    void tell(const eng::Record& r) {
        if (!state::isAnswer(r)) return;
        const state::AnswerRecord a = state::fromRecord(r);
        const int right = learning::answerOf(learning::factOf(a));
        level = a.level;
        difficulty = a.difficulty;
        sumsiege_answered(a.op, a.x, a.y, a.shown[a.chosen], right, a.right ? 1 : 0, a.timeMs, a.level,
                          a.difficulty);
    }
    int level = 0;  // of the last answer: the level being played
    int difficulty = 0;
};

struct WebGame {
    // Another tab's unlocks, stars and best scores are never stored lower,
    // each child's as the first child's.
    web::BrowserPrefs prefs{children::onlyRises};
    // The device's keys and the playing child's progress and answers.
    children::ChildPrefs childPrefs{prefs};
    children::ChildHistory history{childPrefs, [this](int child, bool first) {
                                       return std::make_unique<web::BrowserHistory>(
                                           prefs, state::answerLayout(), children::answersItems(child, first));
                                   }};
    ToldAnswers told;
    eng::Engine engine{childPrefs};
    web::CanvasPresenter presenter;
    web::WebInput input;
    web::WebAudio audio;
    // Read aloud in the language of the child's text table.
    web::WebSpeech speech{[](std::string_view key) {
                              const auto v = speech::voiceFor(key);
                              return std::string(v ? v->browser : "en");
                          },
                          [this] { return engine.prefs().getString(state::keys::jezik, "local_en"); }};
    bool usable = false;  // a frame has been drawn with every picture it asked for
    bool levelOver = false;  // the victory or defeat screen shows
    bool hideParents = false;  // the parents' corner stays out of sight (in a learning platform)
    std::optional<eng::TextField> typing;  // the field taking text, as the page was last told
    web_app::ReaderPage reader;            // the page's layer for screen readers
};

std::unique_ptr<WebGame> game;
std::string reply;

// The saved state of a school's platform: everything on a device where the
// learner has not played yet (no first-run marker), else only the higher of
// the values that only grow. A line that is not a stored value is logged
// and passed over.
void takeInSaved(std::string_view text) {
    std::vector<std::pair<std::string, eng::PrefValue>> values;
    for (const auto& [key, item] : web::itemLines(text)) {
        if (auto v = web::parseStoredItem(item)) values.emplace_back(key, std::move(*v));
        else eng::logLine("Platform: the saved value of " + eng::quotedForLog(key) + " is not a stored value; it is left out");
    }
    const int n = game->prefs.takeIn(values, !game->prefs.hasKey(state::keys::prvi));
    eng::logLine("Platform: " + std::to_string(n) + " stored values taken from the saved state");
}

}  // namespace

extern "C" {

// `locale` is the browser's language ("de-AT", "zh-CN", "sr-Latn-RS"); the
// size is the canvas's in device pixels; `saved` the progress a school's
// platform saved for this learner (lines "key\titem"; empty: none).
EMSCRIPTEN_KEEPALIVE void sumsiege_start(const char* locale, int width, int height, double seed, const char* saved) {
    game = std::make_unique<WebGame>();
    if (saved && *saved) takeInSaved(saved);
    // The page's files hold the text tables at /assets (sum-siege.data).
    game->engine.resources().setRoot("/assets");
    std::string name = locale ? locale : "";
    for (char& c : name)
        if (c == '-') c = '_';
    // Only language and territory: "sr_Latn_RS" reads as "sr".
    if (auto second = name.find('_', name.find('_') + 1); second != std::string::npos &&
                                                           name.find('_') != std::string::npos)
        name.resize(second);
    eng::SystemLocale l = eng::systemLocaleFromName(name);
    game->engine.device().systemLanguage = l.systemLanguage;
    game->engine.device().localeCode = l.localeCode;
    game->engine.random().seed(static_cast<std::uint64_t>(seed));
    game->engine.setScreenSize(width, height);
    game->engine.setPresenter(&game->presenter);
    game->childPrefs.onRemoved = [](int gone, int promoted) { game->history.removed(gone, promoted); };
    game->history.onRecord = [](const eng::Record& r) { game->told.tell(r); };
    game->engine.setHistory(game->history);
    game->engine.setSpeech(game->speech);
    // The progress report is offered as the browser's download; the screen
    // names the file the browser saves.
    game->engine.device().saveDocument = [](const std::string& name, const std::string& contents) -> std::string {
        return sumsiege_download(name.c_str(), "text/html;charset=utf-8", contents.c_str()) == 0 ? name
                                                                                                 : std::string();
    };
    scenes::registerScenes(game->engine, {&game->childPrefs, &game->history});
    game->engine.loadScene(scenes::kMenuScene);
}

// The canvas's size in device pixels and the page's devicePixelRatio.
EMSCRIPTEN_KEEPALIVE void sumsiege_resize(int width, int height, double pixelRatio) {
    if (!game || width <= 0 || height <= 0) return;
    game->engine.setScreenSize(width, height);
    game->engine.setDevicePixelRatio(static_cast<float>(pixelRatio));
}

// kind: 0 down, 1 move, 2 up, 3 cancel.
EMSCRIPTEN_KEEPALIVE void sumsiege_pointer(int kind, int touch, int pointerId, float x, float y) {
    if (!game || kind < 0 || kind > 3) return;
    auto e = static_cast<web::PointerEvent>(kind);
    if (touch) game->input.finger(e, pointerId, {x, y});
    else game->input.mouse(e, {x, y});
}

// 0 the back key (Escape, the browser's back), 1 W.
EMSCRIPTEN_KEEPALIVE void sumsiege_key_up(int key) {
    if (!game) return;
    if (key == 0) game->input.keyUp(eng::Key::Escape);
    else if (key == 1) game->input.keyUp(eng::Key::W);
}

// A key pressed (or repeated): 0 Left, 1 Right, 2 Up, 3 Down, 4 Tab,
// 5 Shift+Tab, 6 Enter, 7 Space, 8, 9, 10 the digits 1, 2, 3, 11 Backspace,
// 12 the digit 0, 13 to 18 the digits 4 to 9.
EMSCRIPTEN_KEEPALIVE void sumsiege_key_down(int key) {
    static constexpr eng::Key kKeys[] = {
        eng::Key::Left,      eng::Key::Right,  eng::Key::Up,     eng::Key::Down,   eng::Key::Tab,
        eng::Key::BackTab,   eng::Key::Enter,  eng::Key::Space,  eng::Key::Digit1, eng::Key::Digit2,
        eng::Key::Digit3,    eng::Key::Backspace, eng::Key::Digit0, eng::Key::Digit4, eng::Key::Digit5,
        eng::Key::Digit6,    eng::Key::Digit7, eng::Key::Digit8, eng::Key::Digit9};
    if (!game || key < 0 || key >= static_cast<int>(std::size(kKeys))) return;
    game->input.keyDown(kKeys[key]);
}

// The page's text field: text typed (kind 0) or being composed by an input
// method (kind 1), as text.
EMSCRIPTEN_KEEPALIVE void sumsiege_text(int kind, const char* utf8) {
    if (!game || !utf8) return;
    if (kind == 0) game->input.typed(utf8);
    else if (kind == 1) game->input.composing(utf8);
}

// In a school's learning platform the teacher has the gradebook: the "For
// parents" button stays hidden unless asked for (1 hides it, 0 shows it).
EMSCRIPTEN_KEEPALIVE void sumsiege_hide_parents(int hide) {
    if (game) game->hideParents = hide != 0;
}

// In a school's learning platform: the program the teacher chose for the
// class ("ops=3,4;facts=to9;ms=3000"), made the pupil's; 1 when taken, 0 when
// refused (logged; the pupil's own program stays).
EMSCRIPTEN_KEEPALIVE int sumsiege_class_program(const char* text) {
    if (!game || !text) return 0;
    eng::PrefsWriteGroup step(game->childPrefs);
    return practice::takeClassProgram(text, game->childPrefs) ? 1 : 0;
}

// For the platform's gradebook: the playing child's fluency in each operation
// of their program, as JSON (practice::programFluencyJson).
EMSCRIPTEN_KEEPALIVE const char* sumsiege_program_fluency() {
    reply = "[]";
    if (game) reply = practice::programFluencyJson(game->childPrefs, game->history);
    return reply.c_str();
}

// The page's layer for screen readers: its button `index` of the last
// description was pressed (0) or took the page's focus (1).
EMSCRIPTEN_KEEPALIVE void sumsiege_reader_button(int what, int index) {
    if (!game) return;
    if (what == 0) game->reader.press(game->engine, index);
    else if (what == 1) game->reader.focus(game->engine, index);
}

// The browser is done with a sentence read aloud (said, cut off or failed).
EMSCRIPTEN_KEEPALIVE void sumsiege_speech_ended(int id) {
    if (game && id > 0) game->speech.ended(static_cast<std::uint64_t>(id));
}

EMSCRIPTEN_KEEPALIVE void sumsiege_visible(int visible) {
    if (game) game->input.pageVisible(visible != 0);
}

// One frame; returns 1 while the game runs, 0 once it asked to quit.
EMSCRIPTEN_KEEPALIVE int sumsiege_frame(double dt) {
    if (!game) return 0;
    eng::Engine& e = game->engine;
    std::uint64_t presented = game->presenter.framesPresented();
    int vibrations = e.device().vibrations;
    e.frame(game->input.take(dt));
    if (game->presenter.framesPresented() == presented) game->presenter.present(e);
    game->speech.sync(e);
    game->audio.sync(e);
    if (e.device().vibrations != vibrations) sumsiege_vibrate(300);
    // The page's text field follows the game's field taking text.
    if (e.textEntry() != game->typing) {
        game->typing = e.textEntry();
        const eng::TextField f = game->typing.value_or(eng::TextField{});
        sumsiege_text_field(game->typing ? 1 : 0, f.area.left, f.area.top, f.area.right, f.area.bottom, f.text.c_str());
    }
    if (!game->usable && e.currentScene() && game->presenter.picturesPending() == 0) game->usable = true;
    // The end of a level, told once when its victory or defeat screen shows;
    // a practice session's end screen counts as a finished level.
    const bool battle = e.sceneIndex() == scenes::kBattleScene;
    const bool won = battle && (e.find("HolderYouWon") || e.find("HolderPractice"));
    const bool over = won || (battle && e.find("YouLost"));
    if (over && !game->levelOver) sumsiege_level_ended(won ? 1 : 0, game->told.level, game->told.difficulty);
    game->levelOver = over;
    if (game->hideParents)
        if (eng::GameObject* b = e.find("DugmeRoditelji")) b->setActive(false);
    game->reader.afterFrame(e);
    eng::takeLogLines();  // already on the console
    return e.quitRequested() ? 0 : 1;
}

// For the page's tests: the scene, whether every picture has arrived, the
// time scale, the frame count, the store's state, the answers kept, whether
// the parents' progress screen shows (it fills the page's corner) and the button the keyboard
// focus ring is around ("" while hidden), as JSON.
EMSCRIPTEN_KEEPALIVE const char* sumsiege_state() {
    reply.clear();
    if (!game) return "{}";
    eng::Engine& e = game->engine;
    reply = "{\"scene\":" + std::to_string(e.sceneIndex()) + ",\"usable\":" + (game->usable ? "true" : "false") +
            ",\"picturesPending\":" + std::to_string(game->presenter.picturesPending()) +
            ",\"timeScale\":" + std::to_string(e.timeScale()) + ",\"frames\":" + std::to_string(e.time().frameCount) +
            ",\"storeWritable\":" + (game->prefs.writable() ? "true" : "false") +
            ",\"answers\":" + std::to_string(game->history.size()) +
            ",\"progressScreen\":" + (e.sceneIndex() == 0 && e.find("ProgressScreen") ? "true" : "false") +
            ",\"focus\":";
    jsonString(reply, e.keyboardFocus().focusedName());
    reply += "}";
    return reply.c_str();
}

// For the page's tests: an active object by name, with its text and where
// its position is on the canvas (device pixels).
EMSCRIPTEN_KEEPALIVE const char* sumsiege_find(const char* name) {
    reply = "{\"found\":false}";
    if (!game || !name) return reply.c_str();
    eng::GameObject* o = game->engine.find(name);
    if (!o) return reply.c_str();
    eng::Vec2 at = game->engine.worldToScreen(o->position());
    reply = "{\"found\":true,\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y) + ",\"text\":";
    jsonString(reply, o->text() ? o->text()->text : std::string());
    reply += "}";
    return reply.c_str();
}

// For the page's tests: where a world point is on the canvas.
EMSCRIPTEN_KEEPALIVE const char* sumsiege_world_to_screen(float x, float y) {
    reply = "{}";
    if (!game) return reply.c_str();
    eng::Vec2 at = game->engine.worldToScreen({x, y, 0});
    reply = "{\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y) + "}";
    return reply.c_str();
}

// For the page's tests: every stored value as JSON.
EMSCRIPTEN_KEEPALIVE const char* sumsiege_prefs() {
    reply = "{";
    if (game) {
        bool first = true;
        for (const auto& [k, v] : game->prefs.all()) {
            if (!first) reply += ",";
            first = false;
            jsonString(reply, k);
            reply += ":";
            if (const auto* i = std::get_if<std::int32_t>(&v)) reply += std::to_string(*i);
            else jsonString(reply, std::get<std::string>(v));
        }
    }
    reply += "}";
    return reply.c_str();
}

}  // extern "C"
int main() { return 0; }
