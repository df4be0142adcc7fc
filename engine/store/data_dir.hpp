#pragma once
// Where the game keeps its preferences file, and opening it.

#include <filesystem>
#include <memory>
#include <optional>

#include "eng/prefs.hpp"

namespace eng {

// The preferences file "prefs.sqlite" inside the first folder that is given:
// the --data-dir folder from the command line, $SUM_SIEGE_DATA_DIR,
// $XDG_DATA_HOME/sum-siege, $HOME/.local/share/sum-siege (empty variables and
// a relative XDG_DATA_HOME do not count). The folder is created when missing;
// a failure to create it is logged and opening the file then fails safely.
std::filesystem::path resolvePrefsPath(
    const std::optional<std::filesystem::path>& dataDirFromCommandLine);

// The store in that file; when no file can be used at all (logged), a store in
// memory so that the session still plays.
std::unique_ptr<Prefs> openPrefs(const std::filesystem::path& file);

}  // namespace eng
