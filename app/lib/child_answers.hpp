#pragma once
// One child's answers as the command line names them (--child ID, else the
// child playing): what --report reads and --forget-history erases.

#include <cstddef>
#include <optional>
#include <string>

#include "children/roster.hpp"
#include "eng/record_store.hpp"

namespace app {

struct Game;

struct ChildAnswers {
    eng::RecordStore* answers = nullptr;
    children::ReportName name;
    int id = 1;
    int picture = 0;
};

// Nothing when there is no such child (`error` says so).
std::optional<ChildAnswers> childAnswers(const Game& game, std::optional<int> child, std::string& error);

// Erases that child's answers and nothing else: the same as the progress
// screen's "Forget the history" for the child it shows. Says whose and how
// many, or nothing (`error` says why).
struct Forgotten {
    std::string name;  // empty: the one child of a device without names
    std::size_t answers = 0;
};
std::optional<Forgotten> forgetHistoryOf(const Game& game, std::optional<int> child, std::string& error);

}  // namespace app
