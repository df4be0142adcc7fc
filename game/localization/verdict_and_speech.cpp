#include "localization/verdict_and_speech.hpp"

#include <vector>

#include "localization/position_texts.hpp"

namespace localization {
namespace {

void takeTexts(VerdictAndSpeech& t, const std::vector<CountedText>& texts) {
    std::string* fields[] = {&t.glasnoLabel,   &t.glasnoUnavailable, &t.shownRight,    &t.shownNotYet,
                             &t.saidRight,     &t.saidNotYet,        &t.sentences[0],  &t.sentences[1],
                             &t.sentences[2],  &t.sentences[3]};
    for (std::size_t i = 0; i < texts.size() && i < std::size(fields); ++i)
        if (!texts[i].other().empty()) *fields[i] = texts[i].other();
}

}  // namespace

VerdictAndSpeech loadVerdictAndSpeech(const eng::Resources& resources, std::string_view languageKey) {
    const PositionTexts read = loadPositionTexts(
        resources, {"Read-aloud texts", "Lokalizacija", kGlasnoLabel, kPositionsWithSpeech - kGlasnoLabel}, languageKey);
    VerdictAndSpeech t;
    t.language = read.language;
    takeTexts(t, read.texts);
    return t;
}

}  // namespace localization
