/*
 * Fills the read-aloud and verdict texts in layers: the struct's defaults, then English's table,
 * then the requested language's. readPositions() returns a table's texts as a list starting at
 * kGlasnoLabel, and takeTexts() lays that list over the fields in the same order. A missing or
 * empty text overwrites nothing, so the field keeps what the layer below gave it. An unreadable or
 * short table is logged and does not end the loading.
 */
#include "localization/verdict_and_speech.hpp"

#include <optional>
#include <vector>

#include "eng/log.hpp"
#include "localization/language_rules.hpp"
#include "xml_document.hpp"

namespace localization {
namespace {

constexpr std::string_view kEnglish = "local_en";

// The texts at kGlasnoLabel and after; fewer when the table is shorter.
std::optional<std::vector<std::string>> readPositions(const eng::Resources& resources, std::string_view key) {
    const std::string path = "Lokalizacija/" + std::string(key);
    std::optional<std::string> text = resources.loadText(path);
    if (!text) {
        eng::logLine("Read-aloud texts: no table \"" + path + "\"");
        return std::nullopt;
    }
    std::string error;
    std::optional<eng::XmlDocument> doc = eng::parseXml(*text, &error);
    if (!doc) {
        eng::logLine("Read-aloud texts: \"" + path + "\" is malformed XML: " + error);
        return std::nullopt;
    }
    const eng::XmlNode root = doc->firstChild();
    std::vector<std::string> out;
    // A first node that is not an element counts as having no texts, which gives an empty list and
    // the log line below.
    const std::size_t count = root.isElement() ? root.childCount() : 0;
    // Reads positions 26 to 35. A table of 30 texts yields four entries and is logged as short;
    // texts past 35 are ignored.
    for (std::size_t i = kGlasnoLabel; i < count && i < kPositionsWithSpeech; ++i)
        out.push_back(root.child(i).innerText());
    if (out.size() < kPositionsWithSpeech - kGlasnoLabel)
        eng::logLine("Read-aloud texts: \"" + path + "\" has " + std::to_string(count) + " texts, not " +
                     std::to_string(kPositionsWithSpeech));
    return out;
}

void takeTexts(VerdictAndSpeech& t, const std::vector<std::string>& texts) {
    // The order must match the position constants, since texts[i] is position kGlasnoLabel + i:
    // texts[6] is position 32, the sentence for addition.
    std::string* fields[] = {&t.glasnoLabel,   &t.glasnoUnavailable, &t.shownRight,    &t.shownNotYet,
                             &t.saidRight,     &t.saidNotYet,        &t.sentences[0],  &t.sentences[1],
                             &t.sentences[2],  &t.sentences[3]};
    for (std::size_t i = 0; i < texts.size() && i < std::size(fields); ++i)
        if (!texts[i].empty()) *fields[i] = texts[i];
}

}  // namespace

VerdictAndSpeech loadVerdictAndSpeech(const eng::Resources& resources, std::string_view languageKey) {
    VerdictAndSpeech t;
    std::string_view key = languageKey;
    if (!isLanguageKey(key)) {
        eng::logLine("Read-aloud texts: " + eng::quotedForLog(languageKey) + " is no language key; using English");
        key = kEnglish;
    }
    t.language = std::string(key);
    if (auto english = readPositions(resources, kEnglish)) takeTexts(t, *english);
    // English is already in place, so its table is not read, nor its faults logged, a second time.
    if (key != kEnglish)
        if (auto own = readPositions(resources, key)) takeTexts(t, *own);
    return t;
}

}  // namespace localization
