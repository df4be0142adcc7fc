#include "localization/position_texts.hpp"

#include "eng/log.hpp"
#include "localization/language_rules.hpp"
#include "xml_document.hpp"

namespace localization {
namespace {

// Puts the table's texts over `texts`, position by position, where it has one.
void readOver(const eng::Resources& resources, const PositionTable& table, std::string_view key,
              std::vector<std::string>& texts) {
    const std::string path = std::string(table.folder) + "/" + std::string(key);
    const auto all = readTextTable(resources, path, table.loader);
    if (!all) return;
    const std::size_t found = all->size() > table.first ? all->size() - table.first : 0;
    if (found < table.count)
        eng::logLine(std::string(table.loader) + ": \"" + path + "\" has " + std::to_string(all->size()) + " of " +
                     std::to_string(table.first + table.count) + " texts; the rest are shown in English");
    for (std::size_t i = 0; i < table.count && i < found; ++i)
        if (!(*all)[table.first + i].empty()) texts[i] = (*all)[table.first + i];
}

}  // namespace

std::optional<std::vector<std::string>> readTextTable(const eng::Resources& resources, const std::string& path,
                                                      std::string_view loader) {
    std::optional<std::string> text = resources.loadText(path);
    if (!text) {
        eng::logLine(std::string(loader) + ": no table \"" + path + "\"");
        return std::nullopt;
    }
    std::string error;
    std::optional<eng::XmlDocument> doc = eng::parseXml(*text, &error);
    if (!doc) {
        eng::logLine(std::string(loader) + ": \"" + path + "\" is malformed XML: " + error);
        return std::nullopt;
    }
    eng::XmlNode root = doc->firstChild();
    std::vector<std::string> out;
    for (std::size_t i = 0; root.isElement() && i < root.childCount(); ++i) out.push_back(root.child(i).innerText());
    return out;
}

PositionTexts loadPositionTexts(const eng::Resources& resources, const PositionTable& table,
                                std::string_view languageKey) {
    PositionTexts t{std::string(kEnglishKey), std::vector<std::string>(table.count)};
    readOver(resources, table, kEnglishKey, t.texts);
    if (!isLanguageKey(languageKey)) {
        eng::logLine(std::string(table.loader) + ": " + eng::quotedForLog(languageKey) +
                     " is no language key; showing English");
        return t;
    }
    t.language = std::string(languageKey);
    if (languageKey != kEnglishKey) readOver(resources, table, languageKey, t.texts);
    return t;
}

}  // namespace localization
