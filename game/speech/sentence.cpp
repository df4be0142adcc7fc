#include "speech/sentence.hpp"

namespace speech {

std::optional<Voice> voiceFor(std::string_view languageKey) {
    for (const Voice& v : kVoices)
        if (v.language == languageKey) return v;
    return std::nullopt;
}

std::string fillSentence(std::string_view sentence, int a, int b, const std::array<int, 3>& answers) {
    std::string out;
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        // A placeholder is exactly three characters, so i + 2 must still lie inside the text; a
        // cut-off "{a" at the end is copied as it stands.
        if (sentence[i] == '{' && i + 2 < sentence.size() && sentence[i + 2] == '}') {
            const char name = sentence[i + 1];
            std::optional<int> n;
            if (name == 'a') n = a;
            if (name == 'b') n = b;
            if (name >= '1' && name <= '3') n = answers[static_cast<std::size_t>(name - '1')];
            if (n) {
                out += std::to_string(*n);
                // With a = 12, "{a}" becomes "12": i moves by 2 here and by 1 in the loop, past
                // the closing brace.
                i += 2;
                continue;
            }
        }
        out += sentence[i];
    }
    return out;
}

namespace {
eng::Utterance utterance(const localization::VerdictAndSpeech& texts, std::string text) {
    const std::optional<Voice> v = voiceFor(texts.language);
    // A language without an entry in kVoices keeps its own key but gets the "en" voice.
    return {std::move(text), texts.language, v ? std::string(v->espeak) : std::string("en")};
}
}  // namespace

std::optional<eng::Utterance> equationUtterance(const localization::VerdictAndSpeech& texts, int op, int a, int b,
                                                const std::array<int, 3>& answers) {
    // Checked before indexing, since op counts from 1 and the sentences from 0: op 4 reads
    // sentences[3].
    if (op < 1 || op > 4) return std::nullopt;
    const std::string& sentence = texts.sentences[static_cast<std::size_t>(op - 1)];
    if (sentence.empty()) return std::nullopt;
    return utterance(texts, fillSentence(sentence, a, b, answers));
}

std::optional<eng::Utterance> answerUtterance(const localization::VerdictAndSpeech& texts, int op, int a, int b,
                                              int result) {
    static constexpr const char* kSigns[] = {" + ", " - ", " \xC3\x97 ", " \xC3\xB7 "};
    if (op < 1 || op > 4) return std::nullopt;
    return utterance(texts, std::to_string(a) + kSigns[op - 1] + std::to_string(b) + " = " + std::to_string(result));
}

eng::Utterance verdictUtterance(const localization::VerdictAndSpeech& texts, bool right) {
    return utterance(texts, right ? texts.saidRight : texts.saidNotYet);
}

}  // namespace speech
