#pragma once
// The progress report as a file: written by `--report FILE.html` and by the
// progress screen's button.

#include <filesystem>
#include <optional>
#include <string>

namespace eng {
class Engine;
}

namespace app {

struct Game;

// Writes the whole file or nothing: the page goes to a temporary file next to
// it that is then renamed over it. False (and a log line) on failure.
bool writeTextFile(const std::filesystem::path& file, const std::string& contents);

// The report in the stored language, at the device's current time: of the
// child playing, or of `child` (nothing when there is no such child: `error`
// says so).
std::optional<std::string> reportOf(const Game& game, std::optional<int> child, std::string& error);

// Where the progress screen's button puts the report: the Documents folder
// ($XDG_DOCUMENTS_DIR, else ~/Documents when it exists), else the home folder,
// else the data folder.
std::filesystem::path documentsFolder(const std::filesystem::path& dataFolder);

// Lets the progress screen save its report into `folder`.
void offerDocumentSaving(eng::Engine& engine, const std::filesystem::path& folder);

}  // namespace app
