#include "children/child_history.hpp"

namespace children {

eng::AnswerHistory& ChildHistory::slot(int child, bool first) const {
    auto& opened = opened_[{child, first}];
    if (!opened) opened = open_(child, first);
    return *opened;
}

eng::AnswerHistory& ChildHistory::of(int child) const { return slot(child, child == prefs_.firstChild()); }

void ChildHistory::removed(int gone, int promoted) {
    if (promoted == 0) {
        slot(gone, false).forget();
        opened_.erase({gone, false});
        return;
    }
    // The removed child's answers were in the first child's place; the
    // promoted child's answers take it, in the order they were given.
    eng::AnswerHistory& firstPlace = slot(promoted, true);
    eng::AnswerHistory& own = slot(promoted, false);
    firstPlace.forget();
    for (const eng::AnswerRecord& r : own.all()) firstPlace.record(r);
    own.forget();
    opened_.erase({promoted, false});
    opened_.erase({gone, true});
}

}  // namespace children
