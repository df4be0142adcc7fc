#include "localization/counted_text.hpp"

#include "eng/log.hpp"

namespace localization {

const std::string& CountedText::forCount(long long count) const {
    const std::string& form = forms[static_cast<std::size_t>(pluralForm(language, count))];
    return form.empty() ? other() : form;
}

std::vector<PluralForm> CountedText::missingForms() const {
    std::vector<PluralForm> out;
    for (std::size_t i = 0; i < kPluralForms; ++i) {
        const auto f = static_cast<PluralForm>(i);
        if (f != PluralForm::Other && hasPluralForm(language, f) && forms[i].empty()) out.push_back(f);
    }
    return out;
}

CountedText countedTextOf(const eng::XmlNode& entry, std::string_view languageKey, std::string_view where) {
    CountedText t;
    t.language = std::string(languageKey);
    t.forms[static_cast<std::size_t>(PluralForm::Other)] = entry.innerText();
    for (const auto& [name, value] : entry.attributes()) {
        const auto f = pluralFormNamed(name);
        if (!f || *f == PluralForm::Other) {
            eng::logLine(std::string(where) + ": \"" + name + "\" is no plural form (zero, one, two, few, many); left out");
            continue;
        }
        t.forms[static_cast<std::size_t>(*f)] = value;
    }
    return t;
}

std::string formNames(const std::vector<PluralForm>& forms) {
    std::string out;
    for (PluralForm f : forms) out += (out.empty() ? "" : ", ") + std::string(pluralFormName(f));
    return out;
}

}  // namespace localization
