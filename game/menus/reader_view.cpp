#include "menus/reader_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "localization/position_texts.hpp"
#include "menus/reader_texts.hpp"
#include "menus/who_is_playing.hpp"
#include "progress/progress_texts.hpp"
#include "state/keys.hpp"

namespace menus {

namespace {

using W = ReaderWord;
constexpr std::size_t kWordCount = static_cast<std::size_t>(W::Count);

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The number a button's name ends in ("nivoi12" -> "12").
std::string numberOf(std::string_view name) {
    std::size_t at = name.size();
    while (at > 0 && name[at - 1] >= '0' && name[at - 1] <= '9') --at;
    return std::string(name.substr(at));
}

void appendTexts(const eng::GameObject& o, std::string& out) {
    if (!o.activeInHierarchy()) return;
    if (const eng::TextMesh* t = o.text(); t && t->enabled && !t->text.empty()) {
        if (!out.empty()) out += ' ';
        out += readable(t->text);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) appendTexts(*o.child(i), out);
}

// The child whose name begins with `prefix` (a switch's cross, a choice's mask).
const eng::GameObject* childNamed(const eng::GameObject& o, std::string_view prefix) {
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (startsWith(o.child(i)->name(), prefix)) return o.child(i);
    return nullptr;
}

// The text beside a switch that has none of its own: its row's label in the
// same panel, the nearest one if several share the row.
std::string rowLabel(const eng::Engine& engine, const eng::GameObject& button) {
    const eng::GameObject* panel = button.parent();
    if (!panel) return {};
    const eng::Vec2 at = engine.worldToScreen(button.position());
    const float rowHalf = std::max(8.0f, std::fabs(engine.worldToScreen(button.position() + eng::Vec3{0, 0.5f, 0}).y - at.y));
    std::string best;
    float bestDistance = 0;
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
        const eng::GameObject& o = *panel->child(i);
        if (&o == &button || !o.activeInHierarchy() || !o.text() || o.text()->text.empty()) continue;
        const eng::Vec2 p = engine.worldToScreen(o.position());
        if (std::fabs(p.y - at.y) > rowHalf) continue;
        const float d = std::fabs(p.x - at.x);
        if (best.empty() || d < bestDistance) {
            best = readable(o.text()->text);
            bestDistance = d;
        }
    }
    return best;
}

// The progress screen's grid reads as the chosen cell's two lines.
std::string gridLabel(const eng::Engine& engine) {
    std::string out;
    for (const char* line : {"Primer", "Detalj"})
        if (const eng::GameObject* o = engine.find(line)) appendTexts(*o, out);
    return out;
}

// The name of the child on a "who is playing?" card as it was typed: the
// card breaks a long name without a space between two letters.
std::string nameOnCard(const eng::Engine& engine, std::string_view card) {
    const eng::GameObject* screen = engine.find("WhoIsPlaying");
    const WhoIsPlaying* picker = screen ? screen->getBehaviour<WhoIsPlaying>() : nullptr;
    const int at = std::atoi(numberOf(card).c_str()) - 1;
    if (!picker || !picker->childList || at < 0 || static_cast<std::size_t>(at) >= picker->deca.size()) return {};
    const children::Child* child = picker->childList->roster().roster.find(picker->deca[static_cast<std::size_t>(at)]);
    return child ? child->name : std::string();
}

std::string labelOf(const eng::Engine& engine, const eng::GameObject& b, const ReaderWords& words) {
    const std::string& name = b.name();
    std::string own;
    appendTexts(b, own);
    auto numbered = [&](W w) { return progress::fill(words[w], {{"n", numberOf(name)}}); };
    if (startsWith(name, "nivoi")) return progress::fill(words[W::Level], {{"n", own.empty() ? numberOf(name) : own}});
    if (name == "Mreza") return gridLabel(engine);
    if (!own.empty()) {
        if (startsWith(name, "DugmeIgrac"))
            if (std::string typed = nameOnCard(engine, name); !typed.empty()) return typed;
        if (name == "DugmeDete") return words[W::WhoseProgress] + " " + own;
        return own;
    }
    if (name == "dugmepauza") return words[W::Pause];
    if (name == "DugmeRestart") return words[W::PlayAgain];
    if (name == "DugmeLevo") return words[W::PreviousPage];
    if (name == "DugmeDesno") return words[W::NextPage];
    if (name == "DugmeIksic") return words[W::Close];
    if (name == "DugmeMenu" || name == "DugmeMeni" || name == "DugmeBack") return words[W::Menu];
    if (name == "DugmeWhoIsPlaying") return words[W::WhoIsPlaying];
    if (name == "DugmeDete") return words[W::WhoseProgress];
    if (startsWith(name, "DugmeIgrac")) return numbered(W::Player);
    if (startsWith(name, "DugmeSlika")) return numbered(W::Picture);
    return rowLabel(engine, b);
}

// The victory screen's stars are pictures: told as a line, as many as have
// landed so far.
std::string starsWon(const eng::Engine& engine, const ReaderWords& words) {
    if (!engine.find("HolderYouWon")) return {};
    int stars = 0;
    for (const char* star : {"PrvaZvezdica", "DrugaZvezdica", "TrecaZvezdica"})
        if (engine.find(star)) ++stars;
    return progress::fill(words[W::StarsWon], {{"n", std::to_string(stars)}});
}

}  // namespace

ReaderWords loadReaderWords(const eng::Resources& resources, std::string_view languageKey) {
    const localization::PositionTexts read =
        localization::loadPositionTexts(resources, {"Reader's words", "labels", 0, kWordCount}, languageKey);
    ReaderWords out;
    // The key asked for, also when it is unknown and English shows: the
    // words are not looked up again every frame.
    out.language = std::string(languageKey);
    for (std::size_t i = 0; i < kWordCount && i < read.texts.size(); ++i) out.words[i] = read.texts[i].other();
    return out;
}

ReaderView describeScreen(eng::Engine& engine, ReaderWords& words) {
    ReaderView view;
    view.language = engine.prefs().getString(state::keys::jezik, "local_en");
    if (words.language != view.language) words = loadReaderWords(engine.resources(), view.language);
    const eng::KeyboardFocus& focus = engine.keyboardFocus();
    for (const auto& r : focus.reachable(engine)) {
        ReaderButton b;
        b.object = r.object;
        b.label = labelOf(engine, *r.object, words);
        if (const eng::GameObject* cross = childNamed(*r.object, "Iksic")) {
            b.role = ReaderRole::Switch;
            b.on = !cross->activeSelf();
        } else if (const eng::GameObject* mask = childNamed(*r.object, "Maska");
                   mask && !startsWith(mask->name(), "MaskaSlike")) {
            // A choice's mask covers the ones not chosen (the pictures' masks
            // cover the ones other children have, which take no tap).
            b.role = ReaderRole::Choice;
            b.on = !mask->activeSelf();
        }
        if (r.object == focus.focused()) view.focused = static_cast<int>(view.buttons.size());
        view.buttons.push_back(std::move(b));
    }
    // The board's equation and verdict while the board is up, unless the
    // pause dialog's curtain hides them.
    const eng::GameObject* board = engine.find("HolderZaTablu") ? engine.find("jednacina") : nullptr;
    const eng::GameObject* verdict = board ? engine.find("tacnonetacno") : nullptr;
    std::vector<const eng::GameObject*> own{board, verdict};
    std::vector<const eng::GameObject*> buttons;
    for (const ReaderButton& b : view.buttons) buttons.push_back(b.object);
    ReaderTexts texts = readScreenTexts(engine, buttons, own, view.language == "local_ar");
    if (texts.ownShows[0]) view.board = readable(board->text()->text);
    if (texts.ownShows[1]) view.verdict = readable(verdict->text()->text);
    view.title = std::move(texts.title);
    for (ReaderLine& line : texts.lines) {
        // A switch's row label is already its switch's name.
        const auto names = [&](const ReaderButton& b) { return b.label == line.text; };
        if (std::any_of(view.buttons.begin(), view.buttons.end(), names)) continue;
        // The battle's score and best score stand beside a star and a cup.
        const std::string& name = line.object->name();
        if (name == "poeni" || name == "highscore")
            line.text = progress::fill(words[name == "poeni" ? W::Points : W::BestScore], {{"n", line.text}});
        view.lines.push_back(std::move(line.text));
    }
    if (const std::string stars = starsWon(engine, words); !stars.empty()) view.lines.insert(view.lines.begin(), stars);
    if (texts.dialog) {
        // All a dialog offers is two answers: it asks a question.
        const auto plain = [](const ReaderButton& b) { return b.role == ReaderRole::Button; };
        const bool asks = view.buttons.size() == 2 && std::all_of(view.buttons.begin(), view.buttons.end(), plain);
        view.surface = asks ? ReaderSurface::Question : ReaderSurface::Dialog;
    }
    return view;
}

}  // namespace menus
