#pragma once
// The texts of the grown-up's corner for children (the children page, its
// add and change pages, the removal question, the progress screen's choice
// of child): a table of their own per language, "children/" + the language key,
// read by position like the other text tables (see docs/text-positions.md).
// A missing table or position falls back to English, with one log line.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "children/name_rules.hpp"
#include "eng/resources.hpp"
#include "localization/counted_text.hpp"

namespace progress {

enum class D : std::size_t {
    Children, Back, AddChild, NewChild, ChangeChild, Picture, NameLabel, Save, Cancel, RemoveChild,
    RemoveQuestion, RemoveYes, RemoveNo, AtMost, NameTooLong, NameOnlySpaces, NameControl, NameFormatting,
    NameUnreadable, NotDone, WhoseProgress, Close, TypeName,
    Count
};
inline constexpr std::size_t kChildTextCount = static_cast<std::size_t>(D::Count);

// The texts that hold a count, each with its plural forms.
inline constexpr std::array<D, 2> kCountedChildTexts{D::AtMost, D::NameTooLong};

struct ChildTexts {
    std::string language = "local_en";
    std::array<std::string, kChildTextCount> texts;
    // Every text with its plural forms, in the language it is shown in.
    std::array<localization::CountedText, kChildTextCount> counted;
    const std::string& operator[](D t) const { return texts[static_cast<std::size_t>(t)]; }
    // The form of text `t` that `n` takes.
    const std::string& count(D t, long long n) const { return counted[static_cast<std::size_t>(t)].forCount(n); }
    bool rightToLeft() const { return language == "local_ar"; }
};

ChildTexts loadChildTexts(const eng::Resources& resources, std::string_view languageKey);

// What to say when a typed name was refused, with the most characters filled in.
std::string refusal(const ChildTexts& t, children::NameProblem problem);


}  // namespace progress
