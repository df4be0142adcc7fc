#include "progress/progress_texts.hpp"


#include "eng/log.hpp"
#include "learning/summary.hpp"
#include "localization/position_texts.hpp"

namespace progress {
void logMissingForms(const localization::CountedText& t, std::string_view where) {
    const auto missing = t.missingForms();
    if (!missing.empty())
        eng::logLine(std::string(where) + " gives no " + localization::formNames(missing) +
                     " form; its other form stands in");
}

ProgressTexts loadProgressTexts(const eng::Resources& resources, std::string_view languageKey) {
    ProgressTexts t = localization::loadScreenTexts<ProgressTexts>(resources, "Progress texts", "progress", languageKey);
    for (T c : kCountedTexts) {
        const localization::CountedText& text = t.counted[static_cast<std::size_t>(c)];
        logMissingForms(text, "Progress texts: \"progress/" + text.language + "\" position " +
                                  std::to_string(static_cast<std::size_t>(c)));
    }
    return t;
}

std::string fill(std::string_view pattern, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    std::string out(pattern);
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + std::string(name) + "}";
        // Searching on after the inserted value keeps a value that contains its own mark from
        // being replaced forever. Pairs are applied in turn, so a later name is also looked for in
        // values already inserted.
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    }
    return out;
}

// Fills each line as far as it goes. With maxChars 7, "one two three" breaks before "three": 3 + 1
// + 3 fits, 7 + 1 + 5 does not. A word longer than the limit is never split.
std::string wrapWords(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t lineChars = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(i, end - i);
        std::size_t chars = 0;
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // skipped, so a two-byte letter counts once.
        for (unsigned char c : word) chars += (c & 0xC0) != 0x80 ? 1 : 0;
        if (lineChars > 0 && lineChars + 1 + chars > maxChars) {
            out += '\n';
            lineChars = 0;
        } else if (lineChars > 0 || i > 0) {
            out += ' ';
            ++lineChars;
        }
        out += word;
        lineChars += chars;
        i = end + 1;
    }
    return out;
}

T stateText(int state) {
    switch (state) {
        case 1: return T::Learning;
        case 2: return T::Shaky;
        case 3: return T::Known;
        default: return T::NotSeen;
    }
}

T operationText(int op) {
    switch (op) {
        case 2: return T::Subtraction;
        case 3: return T::Multiplication;
        case 4: return T::Division;
        default: return T::Addition;
    }
}

std::string seconds(int ms, const ProgressTexts& t) {
    // Rounds to tenths in whole numbers: 2349 gives 23 and reads 2.3, while 2350 gives 24 and
    // reads 2.4.
    const int tenths = (ms + 50) / 100;
    const std::string& sep = t[T::DecimalSeparator];
    return std::to_string(tenths / 10) + (sep.empty() ? "." : sep) + std::to_string(tenths % 10);
}

std::string dueText(int inDays, const ProgressTexts& t) {
    if (inDays <= 0) return t[T::DueToday];
    if (inDays == 1) return t[T::DueTomorrow];
    return fill(t.count(T::DueInDays, inDays), {{"n", std::to_string(inDays)}});
}

std::string planLine(const learning::FactPlan* plan, std::string_view factMark, const ProgressTexts& t) {
    if (!plan) return fill(t[T::NeverMet], {{"f", std::string(factMark)}});
    // Just after a miss the model's recall tomorrow can still read high;
    // the miss is what a parent needs to hear.
    if (plan->missedToday) return fill(t[T::PlanMissed], {{"f", std::string(factMark)}, {"d", dueText(plan->dueInDays, t)}});
    return fill(t[T::PlanLine], {{"f", std::string(factMark)},
                                 {"d", dueText(plan->dueInDays, t)},
                                 {"p", std::to_string(plan->recallTomorrowPercent)}});
}

// The code cannot be cut from the key: local_rs gives ru and local_in gives id. An unknown key
// gives en, in step with the English texts loadProgressTexts falls back to.
std::string htmlLanguage(std::string_view key) {
    static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
        {"local_en", "en"}, {"local_ar", "ar"}, {"local_ch", "zh-Hans"}, {"local_cr", "hr"}, {"local_da", "da"},
        {"local_de", "de"}, {"local_el", "el"}, {"local_es", "es"},      {"local_fr", "fr"}, {"local_in", "id"},
        {"local_it", "it"}, {"local_ko", "ko"}, {"local_ml", "ms"},      {"local_pl", "pl"}, {"local_pt", "pt-BR"},
        {"local_rs", "ru"}, {"local_sr", "sr-Latn"}, {"local_sv", "sv"}, {"local_tr", "tr"}, {"local_vm", "vi"}};
    for (const auto& [k, code] : kCodes)
        if (k == key) return std::string(code);
    return "en";
}

}  // namespace progress
