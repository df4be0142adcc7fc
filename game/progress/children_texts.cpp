#include "progress/children_texts.hpp"

#include <optional>

#include "arabic_shaper.hpp"
#include "eng/log.hpp"
#include "eng/utf8.hpp"
#include "progress/progress_texts.hpp"
#include "state/keys.hpp"

namespace progress {
namespace {

using Texts = std::array<localization::CountedText, kChildTextCount>;

// The texts of one table and how many positions it has; none when it cannot be read.
std::optional<std::pair<Texts, std::size_t>> readTable(const eng::Resources& resources, std::string_view languageKey) {
    const std::string path = "children/" + std::string(languageKey);
    auto all = readTextTable(resources, path, "Children's texts", languageKey);
    if (!all) return std::nullopt;
    Texts out;
    const std::size_t found = std::min(all->size(), kChildTextCount);
    for (std::size_t i = 0; i < found; ++i) out[i] = std::move((*all)[i]);
    if (found < kChildTextCount)
        eng::logLine("Children's texts: \"" + path + "\" has " + std::to_string(found) + " of " +
                     std::to_string(kChildTextCount) + " texts; the rest are shown in English");
    return std::pair{out, found};
}

bool knownLanguage(std::string_view key) {
    for (std::string_view k : state::keys::languageKeys)
        if (k == key) return true;
    return false;
}

}  // namespace

ChildTexts loadChildTexts(const eng::Resources& resources, std::string_view languageKey) {
    ChildTexts t;
    if (auto english = readTable(resources, "local_en")) {
        t.counted = english->first;
        for (std::size_t i = 0; i < kChildTextCount; ++i) t.texts[i] = t.counted[i].other();
    }
    if (!knownLanguage(languageKey)) {
        eng::logLine("Children's texts: \"" + std::string(languageKey) + "\" is no language key; showing English");
    } else if (languageKey != "local_en") {
        t.language = std::string(languageKey);
        if (auto own = readTable(resources, languageKey))
            for (std::size_t i = 0; i < own->second; ++i) {
                if (own->first[i].other().empty()) {
                    eng::logLine("Children's texts: \"children/" + std::string(languageKey) + "\" position " +
                                 std::to_string(i) + " is empty; shown in English");
                    continue;
                }
                t.counted[i] = own->first[i];
                t.texts[i] = t.counted[i].other();
            }
    }
    for (D c : kCountedChildTexts) {
        const localization::CountedText& text = t.counted[static_cast<std::size_t>(c)];
        logMissingForms(text, "Children's texts: \"children/" + text.language + "\" position " +
                                  std::to_string(static_cast<std::size_t>(c)));
    }
    return t;
}

std::string refusal(const ChildTexts& t, children::NameProblem problem) {
    using P = children::NameProblem;
    switch (problem) {
        case P::TooLong:
            return fill(t.count(D::NameTooLong, children::kMaxNameLength),
                        {{"n", std::to_string(children::kMaxNameLength)}});
        case P::OnlySpaces: return t[D::NameOnlySpaces];
        case P::Control: return t[D::NameControl];
        case P::Formatting: return t[D::NameFormatting];
        case P::InvalidUtf8: return t[D::NameUnreadable];
        case P::None: break;
    }
    return t[D::NotDone];
}

std::string shown(std::string_view text) {
    for (char32_t c : eng::decodeUtf8(text))
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFEFC)) return eng::shapeArabic(text);
    return std::string(text);
}

}  // namespace progress
