#include "localization/position_texts.hpp"

#include "eng/log.hpp"
#include "localization/language_rules.hpp"
#include "xml_document.hpp"

namespace localization {
namespace {

// Puts the table's texts over `texts`, position by position, where it has one.
void readOver(const eng::Resources& resources, const PositionTable& table, std::string_view key,
              std::vector<CountedText>& texts) {
    const std::string path = std::string(table.folder) + "/" + std::string(key);
    const auto all = readTextTable(resources, path, table.loader, key);
    if (!all) return;
    const std::size_t found = all->size() > table.first ? all->size() - table.first : 0;
    if (found < table.count)
        eng::logLine(std::string(table.loader) + ": \"" + path + "\" has " + std::to_string(all->size()) + " of " +
                     std::to_string(table.first + table.count) + " texts; the rest are shown in English");
    for (std::size_t i = 0; i < table.count && i < found; ++i) {
        const CountedText& text = (*all)[table.first + i];
        if (!text.other().empty()) {
            texts[i] = text;
        } else if (key != kEnglishKey) {
            eng::logLine(std::string(table.loader) + ": \"" + path + "\" position " + std::to_string(table.first + i) +
                         " is empty; shown in English");
        }
    }
}

}  // namespace

std::optional<std::vector<CountedText>> readTextTable(const eng::Resources& resources, const std::string& path,
                                                      std::string_view loader, std::string_view languageKey) {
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
    std::vector<CountedText> out;
    for (std::size_t i = 0; root.isElement() && i < root.childCount(); ++i)
        out.push_back(countedTextOf(root.child(i), languageKey,
                                    std::string(loader) + ": \"" + path + "\" position " + std::to_string(i)));
    return out;
}

PositionTexts loadPositionTexts(const eng::Resources& resources, const PositionTable& table,
                                std::string_view languageKey) {
    PositionTexts t{std::string(kEnglishKey), std::vector<CountedText>(table.count)};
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
