#pragma once
// The desktop's answer history as the game opens it: the answers' layout and
// the tables of a child's answers (the first child's by default).

#include "children/child_history.hpp"
#include "sqlite_history.hpp"
#include "state/answers.hpp"

namespace testing_support {

inline eng::SqliteHistory::Tables answerTables(int child = 1, bool first = true) {
    return {children::answersTable(child, first), state::kAnswersTable, state::kAnswersVersionTable};
}

}  // namespace testing_support
