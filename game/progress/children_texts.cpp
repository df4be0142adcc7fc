#include "progress/children_texts.hpp"

#include "localization/position_texts.hpp"
#include "progress/progress_texts.hpp"

namespace progress {

ChildTexts loadChildTexts(const eng::Resources& resources, std::string_view languageKey) {
    ChildTexts t = localization::loadScreenTexts<ChildTexts>(resources, "Children's texts", "children", languageKey);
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

}  // namespace progress
