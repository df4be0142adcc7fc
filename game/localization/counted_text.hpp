#pragma once
// A text that holds a count ("1 practice session", "5 practice sessions"),
// with a form for each plural form its language tells apart. In a text table
// it is one entry whose text is the "other" form and whose attributes named
// zero, one, two, few and many hold the other forms:
//
//     <t one="{n} practice session in the last 30 days">{n} practice sessions in the last 30 days</t>
//
// A form the table does not give is the "other" form.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "localization/plural_rules.hpp"
#include "xml_document.hpp"

namespace localization {

struct CountedText {
    std::string language = "local_en";  // whose rules choose among the forms
    std::array<std::string, kPluralForms> forms;  // by PluralForm; "" where none is given

    const std::string& other() const { return forms[static_cast<std::size_t>(PluralForm::Other)]; }
    // The form `count` takes, or "other" where the table gives none.
    const std::string& forCount(long long count) const;
    // The forms the language tells apart that the text does not give, "other"
    // left out.
    std::vector<PluralForm> missingForms() const;
};

// A table entry's forms in the language of `languageKey`. An attribute that
// names no form is left out, with a log line that begins with `where`.
CountedText countedTextOf(const eng::XmlNode& entry, std::string_view languageKey, std::string_view where);

// "few, many": the forms' names for a log line.
std::string formNames(const std::vector<PluralForm>& forms);

}  // namespace localization
