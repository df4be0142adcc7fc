#include "report_file.hpp"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "children/child_history.hpp"
#include "children/child_prefs.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "practice/memory_book.hpp"
#include "progress/progress_texts.hpp"
#include "progress/report.hpp"
#include "progress/summary.hpp"
#include "state/keys.hpp"

namespace app {

namespace fs = std::filesystem;

bool writeTextFile(const fs::path& file, const std::string& contents) {
    fs::path temp = file;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << contents;
        out.flush();
        if (!out) {
            eng::logLine("Report: could not write \"" + temp.string() + "\"");
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        eng::logLine("Report: could not put the report at \"" + file.string() + "\" (" + ec.message() + ")");
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> reportOf(eng::Engine& engine, const children::ChildPrefs* childList,
                                    children::ChildHistory* answersOf, std::optional<int> child, std::string& error) {
    const std::string language = engine.prefs().getString(state::keys::jezik, "local_en");
    const progress::ProgressTexts texts = progress::loadProgressTexts(engine.resources(), language);
    eng::RecordStore* answers = &engine.history();
    children::ReportName name;
    if (childList) {
        const children::Roster& roster = childList->roster().roster;
        const int id = child.value_or(childList->currentChild());
        if (!roster.find(id)) {
            error = "there is no child " + std::to_string(id);
            return std::nullopt;
        }
        name = children::reportName(roster, id);
        if (answersOf) answers = &answersOf->of(id);
    } else if (child && *child != 1) {
        error = "there is no child " + std::to_string(*child);
        return std::nullopt;
    }
    return progress::renderReport(
        progress::summarize(state::answersIn(*answers), engine.device().now(), practice::factPlans), texts, name.name);
}

fs::path documentsFolder(const fs::path& dataFolder) {
    std::error_code ec;
    if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d && fs::is_directory(d, ec)) return d;
    if (const char* home = std::getenv("HOME"); home && *home) {
        const fs::path docs = fs::path(home) / "Documents";
        if (fs::is_directory(docs, ec)) return docs;
        if (fs::is_directory(home, ec)) return home;
    }
    return dataFolder;
}

void offerDocumentSaving(eng::Engine& engine, const fs::path& folder) {
    engine.device().saveDocument = [folder](const std::string& name, const std::string& contents) -> std::string {
        const fs::path file = folder / name;
        return writeTextFile(file, contents) ? file.string() : std::string();
    };
}

}  // namespace app
