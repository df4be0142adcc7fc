#pragma once
// What the read-aloud says: an equation of the board with its three answers,
// filled into the sentence of its operation from the child's text table, and
// the verdict; each with the speech voice of that table. Numbers stay digits,
// which every voice reads in its own language.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "eng/speech.hpp"
#include "localization/verdict_and_speech.hpp"

namespace speech {

// The voice of a text table: the espeak-ng voice the desktop game speaks with
// and the language a browser is asked for.
struct Voice {
    std::string_view language;  // the language key
    std::string_view espeak;
    std::string_view browser;
};

// One per language key. local_ch is Mandarin in simplified characters; its
// espeak-ng voice is the Mandarin one that reads its dictionary's romanised
// words as Pinyin (the other reads them as English words). local_pt is
// Brazilian, local_sv Swedish, local_ml Malay, local_in Indonesian, local_vm
// Vietnamese, local_rs Russian, local_cr Croatian.
inline constexpr std::array<Voice, 20> kVoices{{
    {"local_en", "en", "en"},       {"local_ar", "ar", "ar"},
    {"local_ch", "cmn-latn-pinyin", "zh-CN"},
    {"local_cr", "hr", "hr"},       {"local_da", "da", "da"},       {"local_de", "de", "de"},
    {"local_el", "el", "el"},       {"local_es", "es", "es"},       {"local_fr", "fr", "fr"},
    {"local_in", "id", "id"},       {"local_it", "it", "it"},       {"local_ko", "ko", "ko"},
    {"local_ml", "ms", "ms"},       {"local_pl", "pl", "pl"},       {"local_pt", "pt-br", "pt-BR"},
    {"local_rs", "ru", "ru"},       {"local_sr", "sr", "sr"},       {"local_sv", "sv", "sv"},
    {"local_tr", "tr", "tr"},       {"local_vm", "vi", "vi"},
}};

std::optional<Voice> voiceFor(std::string_view languageKey);

// The sentence with {a} {b} replaced by the board's numbers and {1} {2} {3}
// by the answers; anything else in braces stays as it is.
std::string fillSentence(std::string_view sentence, int a, int b, const std::array<int, 3>& answers);

// The equation of operation `op` (1..4) with its answers, in the table's
// language; nothing for an operation without a sentence.
std::optional<eng::Utterance> equationUtterance(const localization::VerdictAndSpeech& texts, int op, int a, int b,
                                                const std::array<int, 3>& answers);
// The verdict as spoken.
// The equation with its right answer, "7 + 8 = 15", in the table's voice,
// which reads the signs and digits in its own language; nothing for an
// unknown operation.
std::optional<eng::Utterance> answerUtterance(const localization::VerdictAndSpeech& texts, int op, int a, int b,
                                              int result);

eng::Utterance verdictUtterance(const localization::VerdictAndSpeech& texts, bool right);

}  // namespace speech
