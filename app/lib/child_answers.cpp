#include "child_answers.hpp"

#include "children/child_history.hpp"
#include "children/child_prefs.hpp"
#include "eng/engine.hpp"

namespace app {

std::optional<ChildAnswers> childAnswers(eng::Engine& engine, std::optional<int> child, std::string& error) {
    ChildAnswers out{&engine.history(), {}};
    if (auto* view = dynamic_cast<children::ChildPrefs*>(&engine.prefs())) {
        const children::Roster& roster = view->roster().roster;
        const int id = child.value_or(view->currentChild());
        if (!roster.find(id)) {
            error = "there is no child " + std::to_string(id);
            return std::nullopt;
        }
        out.name = children::reportName(roster, id);
        out.id = id;
        out.picture = roster.find(id)->picture;
        if (auto* each = dynamic_cast<children::ChildHistory*>(out.answers)) out.answers = &each->of(id);
    } else if (child && *child != 1) {
        error = "there is no child " + std::to_string(*child);
        return std::nullopt;
    }
    return out;
}

std::optional<Forgotten> forgetHistoryOf(eng::Engine& engine, std::optional<int> child, std::string& error) {
    auto found = childAnswers(engine, child, error);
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
