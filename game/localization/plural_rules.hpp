#pragma once
// Which plural form a count takes in each of the game's 20 languages, by the
// CLDR cardinal rules for whole numbers: English "1 session" and "2 sessions",
// Polish and Russian with three forms, Arabic with six, Chinese with one.
// A text that holds a count gives a form for each one its language tells
// apart; "other" is the form every language has.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace localization {

enum class PluralForm { Zero, One, Two, Few, Many, Other };
inline constexpr std::size_t kPluralForms = 6;

// "zero", "one", "two", "few", "many", "other": the forms' names in the text
// tables.
std::string_view pluralFormName(PluralForm f);
std::optional<PluralForm> pluralFormNamed(std::string_view name);

// The form of `count` (a whole number; a negative one counts as its size) in
// the language of `languageKey` ("local_pl"); a key that is no language's
// takes English's rule.
PluralForm pluralForm(std::string_view languageKey, long long count);

// Whether the language tells form `f` apart from the others ("other" always).
bool hasPluralForm(std::string_view languageKey, PluralForm f);

}  // namespace localization
