#include "progress/children_texts.hpp"

#include "localization/position_texts.hpp"
#include "progress/progress_texts.hpp"

namespace progress {

ChildTexts loadChildTexts(const eng::Resources& resources, std::string_view languageKey) {
    return localization::loadScreenTexts<ChildTexts>(resources, "Children's texts", "children", languageKey);
}

std::string refusal(const ChildTexts& t, children::NameProblem problem) {
    using P = children::NameProblem;
    switch (problem) {
        case P::TooLong: return fill(t[D::NameTooLong], {{"n", std::to_string(children::kMaxNameLength)}});
        case P::OnlySpaces: return t[D::NameOnlySpaces];
        case P::Control: return t[D::NameControl];
        case P::Formatting: return t[D::NameFormatting];
        case P::InvalidUtf8: return t[D::NameUnreadable];
        case P::None: break;
    }
    return t[D::NotDone];
}

}  // namespace progress
