#include "report_file.hpp"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "child_answers.hpp"
#include "game_app.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "children/child_keys.hpp"
#include "children/child_prefs.hpp"
#include "practice/memory_book.hpp"
#include "practice/operation_scores.hpp"
#include "progress/progress_texts.hpp"
#include "progress/report.hpp"
#include "learning/summary.hpp"
#include "state/keys.hpp"

namespace app {

namespace fs = std::filesystem;

bool writeTextFile(const fs::path& file, const std::string& contents) {
    fs::path temp = file;
    // Appends to the name without a separator: "r.html" becomes "r.html.part" in the same folder,
    // so the rename stays within one file system.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << contents;
        // Pushes the buffered bytes out before the check. Otherwise a full disk might show up only
        // when the destructor closes the stream, where nobody would see it. The block ends before
        // the rename so that the file is closed by then.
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
        // Logged before the clean-up, because remove() overwrites `ec`.
        eng::logLine("Report: could not put the report at \"" + file.string() + "\" (" + ec.message() + ")");
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> reportOf(const Game& game, std::optional<int> child, std::string& error) {
    eng::Engine& engine = *game.engine;
    const std::string language = engine.prefs().getString(state::keys::jezik, "local_en");
    const progress::ProgressTexts texts = progress::loadProgressTexts(engine.resources(), language);
    const auto found = childAnswers(game, child, error);
    if (!found) return std::nullopt;
    // The child's program (theirs, whoever plays) sets what their figures count.
    state::PracticeProgram program;
    if (children::ChildPrefs* list = game.childPrefs.get()) {
        children::ChildKeys keys(list->store(), found->id, list->firstChild());
        program = state::readProgram(keys);
    } else {
        program = state::readProgram(engine.prefs());
    }
    const learning::ProgramScorer scores = [&program](const std::vector<state::AnswerRecord>& a) {
        return practice::operationScores(a, program);
    };
    learning::Summary summary =
        learning::summarize(state::answersIn(*found->answers), engine.device().now(), practice::factPlans, scores);
    summary.factSet = std::string(state::factSetName(program.facts));
    return progress::renderReport(summary, texts, found->name.name,
                                  progress::reportArt(engine.resources(), found->picture));
}

fs::path documentsFolder(const fs::path& dataFolder) {
    std::error_code ec;
    // A variable that is unset, empty or not an existing folder falls through to the next choice.
    // The `ec` overload returns false on an error instead of throwing.
    if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d && fs::is_directory(d, ec)) return d;
    if (const char* home = std::getenv("HOME"); home && *home) {
        const fs::path docs = fs::path(home) / "Documents";
        if (fs::is_directory(docs, ec)) return docs;
        if (fs::is_directory(home, ec)) return home;
    }
    return dataFolder;
}

void offerDocumentSaving(eng::Engine& engine, const fs::path& folder) {
    // `folder` is copied into the callback, which outlives this call. The caller gets the written
    // path, or an empty string on failure.
    engine.device().saveDocument = [folder](const std::string& name, const std::string& contents) -> std::string {
        const fs::path file = folder / name;
        return writeTextFile(file, contents) ? file.string() : std::string();
    };
}

}  // namespace app
