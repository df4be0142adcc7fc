#include "data_dir.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

#include "eng/log.hpp"
#include "sqlite_prefs.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> fromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return fs::path(value);
}

fs::path chooseFolder(const std::optional<fs::path>& fromCommandLine) {
    if (fromCommandLine && !fromCommandLine->empty()) return *fromCommandLine;
    if (auto dir = fromEnv("SUM_SIEGE_DATA_DIR")) return *dir;
    // The XDG base-directory rules ignore a relative XDG_DATA_HOME.
    if (auto dir = fromEnv("XDG_DATA_HOME"); dir && dir->is_absolute()) return *dir / "sum-siege";
    if (auto home = fromEnv("HOME")) return *home / ".local" / "share" / "sum-siege";
    logLine("prefs: none of --data-dir, SUM_SIEGE_DATA_DIR, XDG_DATA_HOME and HOME is set; "
            "keeping preferences in the current folder");
    std::error_code ec;
    return fs::current_path(ec);  // empty on failure: the file is then relative
}

}  // namespace

fs::path resolvePrefsPath(const std::optional<fs::path>& dataDirFromCommandLine) {
    const fs::path folder = chooseFolder(dataDirFromCommandLine);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        logLine("prefs: could not create the folder \"" + folder.string() + "\" (" +
                ec.message() + ")");
    }
    return folder / "prefs.sqlite";
}

std::unique_ptr<Prefs> openPrefs(const fs::path& file) {
    auto store = std::make_unique<SqlitePrefs>(file);
    if (store->isOpen()) return store;
    // The store has already logged why; it would work from memory as well, but
    // a plain memory store says plainly that nothing is kept.
    return std::make_unique<MemoryPrefs>();
}

}  // namespace eng
