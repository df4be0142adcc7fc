#include "child_answers.hpp"

#include "game_app.hpp"

namespace app {

std::optional<ChildAnswers> childAnswers(const Game& game, std::optional<int> child, std::string& error) {
    ChildAnswers out{&game.engine->history(), {}};
    if (const children::ChildPrefs* list = game.childPrefs.get()) {
        const children::Roster& roster = list->roster().roster;
        const int id = child.value_or(list->currentChild());
        if (!roster.find(id)) {
            error = "there is no child " + std::to_string(id);
            return std::nullopt;
        }
        out.name = children::reportName(roster, id);
        out.id = id;
        out.picture = roster.find(id)->picture;
        if (game.history) out.answers = &game.history->of(id);
    } else if (child && *child != 1) {
        error = "there is no child " + std::to_string(*child);
        return std::nullopt;
    }
    return out;
}

std::optional<Forgotten> forgetHistoryOf(const Game& game, std::optional<int> child, std::string& error) {
    auto found = childAnswers(game, child, error);
    if (!found) return std::nullopt;
    if (!found->answers->available()) {
        error = "the answers cannot be reached this session (see the log above); nothing was erased";
        return std::nullopt;
    }
    Forgotten out{found->name.name, found->answers->size()};
    found->answers->forget();
    return out;
}

}  // namespace app
