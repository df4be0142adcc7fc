#include "children/child_history.hpp"

#include "state/answers.hpp"

namespace children {

std::string answersTable(int child, bool first) {
    return first ? state::kAnswersTable : "child" + std::to_string(child) + "_answers";
}

std::string answersItems(int child, bool first) {
    return first ? state::kAnswersItems : "sum-siege-child" + std::to_string(child) + "-answers/";
}

eng::RecordStore& ChildHistory::slot(int child, bool first) const {
    auto& opened = opened_[{child, first}];
    if (!opened) opened = open_(child, first);
    return *opened;
}

eng::RecordStore& ChildHistory::of(int child) const { return slot(child, child == prefs_.firstChild()); }

void ChildHistory::removed(int gone, int promoted) {
    if (promoted == 0) {
        slot(gone, false).forget();
        opened_.erase({gone, false});
        return;
    }
    // The removed child's answers were in the first child's place; the
    // promoted child's answers take it, in the order they were given.
    eng::RecordStore& firstPlace = slot(promoted, true);
    eng::RecordStore& own = slot(promoted, false);
    firstPlace.forget();
    for (const eng::Record& r : own.all()) firstPlace.record(r);
    own.forget();
    opened_.erase({promoted, false});
    opened_.erase({gone, true});
}

}  // namespace children
