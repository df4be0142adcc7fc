#include "localization/plural_rules.hpp"

namespace localization {
namespace {

// The rules the 20 languages share out among themselves.
enum class Rule {
    OneForm,            // Chinese, Indonesian, Korean, Malay, Vietnamese
    OneAndOther,        // 1; the rest (English, German, Danish, Greek, Swedish, Turkish)
    OneManyMillions,    // 1; whole millions ("de"); the rest (Spanish, Italian)
    ZeroOneManyMillions,// 0 and 1; whole millions; the rest (French, Brazilian Portuguese)
    SouthSlavic,        // 1, 21, 31..; 2-4, 22-24..; the rest (Croatian, Serbian)
    EastSlavic,         // 1, 21..; 2-4, 22-24..; 0, 5-20, 25-30.. (Russian)
    Polish,             // 1 alone; 2-4, 22-24..; the rest
    Arabic,             // 0; 1; 2; 3-10 in each hundred; 11-99 in each hundred; the rest
};

struct LanguageRule {
    std::string_view key;
    Rule rule;
};

constexpr std::array<LanguageRule, 20> kRules{{
    {"local_en", Rule::OneAndOther},     {"local_ar", Rule::Arabic},
    {"local_ch", Rule::OneForm},         {"local_cr", Rule::SouthSlavic},
    {"local_da", Rule::OneAndOther},     {"local_de", Rule::OneAndOther},
    {"local_el", Rule::OneAndOther},     {"local_es", Rule::OneManyMillions},
    {"local_fr", Rule::ZeroOneManyMillions}, {"local_in", Rule::OneForm},
    {"local_it", Rule::OneManyMillions}, {"local_ko", Rule::OneForm},
    {"local_ml", Rule::OneForm},         {"local_pl", Rule::Polish},
    {"local_pt", Rule::ZeroOneManyMillions}, {"local_rs", Rule::EastSlavic},
    {"local_sr", Rule::SouthSlavic},     {"local_sv", Rule::OneAndOther},
    {"local_tr", Rule::OneAndOther},     {"local_vm", Rule::OneForm},
}};

// The forms each rule tells apart, in PluralForm's order.
constexpr std::array<bool, kPluralForms> formsOf(Rule r) {
    switch (r) {
        case Rule::OneForm: return {false, false, false, false, false, true};
        case Rule::OneAndOther: return {false, true, false, false, false, true};
        case Rule::OneManyMillions:
        case Rule::ZeroOneManyMillions: return {false, true, false, false, true, true};
        case Rule::SouthSlavic: return {false, true, false, true, false, true};
        case Rule::EastSlavic:
        case Rule::Polish: return {false, true, false, true, true, true};
        case Rule::Arabic: return {true, true, true, true, true, true};
    }
    return {false, false, false, false, false, true};
}

Rule ruleOf(std::string_view key) {
    for (const LanguageRule& l : kRules)
        if (l.key == key) return l.rule;
    return Rule::OneAndOther;
}

constexpr std::array<std::string_view, kPluralForms> kNames{"zero", "one", "two", "few", "many", "other"};

bool between(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

}  // namespace

std::string_view pluralFormName(PluralForm f) { return kNames[static_cast<std::size_t>(f)]; }

std::optional<PluralForm> pluralFormNamed(std::string_view name) {
    for (std::size_t i = 0; i < kPluralForms; ++i)
        if (kNames[i] == name) return static_cast<PluralForm>(i);
    return std::nullopt;
}

PluralForm pluralForm(std::string_view languageKey, long long count) {
    const unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                           : static_cast<unsigned long long>(count);
    const long long i10 = static_cast<long long>(n % 10), i100 = static_cast<long long>(n % 100);
    const bool millions = n != 0 && n % 1000000 == 0;
    switch (ruleOf(languageKey)) {
        case Rule::OneForm: return PluralForm::Other;
        case Rule::OneAndOther: return n == 1 ? PluralForm::One : PluralForm::Other;
        case Rule::OneManyMillions:
            return n == 1 ? PluralForm::One : millions ? PluralForm::Many : PluralForm::Other;
        case Rule::ZeroOneManyMillions:
            return n <= 1 ? PluralForm::One : millions ? PluralForm::Many : PluralForm::Other;
        case Rule::SouthSlavic:
            if (i10 == 1 && i100 != 11) return PluralForm::One;
            if (between(i10, 2, 4) && !between(i100, 12, 14)) return PluralForm::Few;
            return PluralForm::Other;
        case Rule::EastSlavic:
            if (i10 == 1 && i100 != 11) return PluralForm::One;
            if (between(i10, 2, 4) && !between(i100, 12, 14)) return PluralForm::Few;
            return PluralForm::Many;
        case Rule::Polish:
            if (n == 1) return PluralForm::One;
            if (between(i10, 2, 4) && !between(i100, 12, 14)) return PluralForm::Few;
            return PluralForm::Many;
        case Rule::Arabic:
            if (n == 0) return PluralForm::Zero;
            if (n == 1) return PluralForm::One;
            if (n == 2) return PluralForm::Two;
            if (between(i100, 3, 10)) return PluralForm::Few;
            if (between(i100, 11, 99)) return PluralForm::Many;
            return PluralForm::Other;
    }
    return PluralForm::Other;
}

bool hasPluralForm(std::string_view languageKey, PluralForm f) {
    return formsOf(ruleOf(languageKey))[static_cast<std::size_t>(f)];
}

}  // namespace localization
