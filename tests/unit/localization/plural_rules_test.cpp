// The plural form of a count in each of the 20 languages, checked against
// the sample numbers the CLDR cardinal rules list for each form.

#include "localization/plural_rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "state/keys.hpp"

namespace localization {
namespace {

using F = PluralForm;

struct Samples {
    const char* language;
    F form;
    std::vector<long long> counts;
};

// 2..16 and a few large numbers: "other" in most languages.
std::vector<long long> twoToSixteenAndLarge() {
    std::vector<long long> v;
    for (long long n = 2; n <= 16; ++n) v.push_back(n);
    for (long long n : {100LL, 1000LL, 10000LL, 100000LL, 1000000LL}) v.push_back(n);
    return v;
}

TEST(PluralRules, EachLanguageGivesCldrsFormForItsSampleCounts) {
    const std::vector<long long> rest = twoToSixteenAndLarge();
    std::vector<long long> withZero = rest;
    withZero.push_back(0);
    const std::vector<long long> fewSlavic = {2, 3, 4, 22, 23, 24, 32, 33, 34, 42, 43, 44, 52, 53, 54, 62, 102, 1002};
    const std::vector<long long> manySlavic = {0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 100, 1000,
                                               10000, 100000, 1000000};
    const std::vector<long long> oneSlavic = {1, 21, 31, 41, 51, 61, 71, 81, 101, 1001};
    std::vector<long long> allToFifteen;
    for (long long n = 0; n <= 15; ++n) allToFifteen.push_back(n);
    for (long long n : {100LL, 1000LL, 10000LL, 100000LL, 1000000LL}) allToFifteen.push_back(n);
    const std::vector<long long> notMillions = {0, 2, 3, 4, 5, 10, 16, 17, 100, 1000, 10000, 100000, 999999};
    const std::vector<long long> notMillionsFrom2 = {2, 3, 4, 5, 10, 16, 17, 100, 1000, 10000, 100000, 999999};

    const std::vector<Samples> cases = {
        {"local_en", F::One, {1}},          {"local_en", F::Other, withZero},
        {"local_de", F::One, {1}},          {"local_de", F::Other, withZero},
        {"local_sv", F::One, {1}},          {"local_sv", F::Other, withZero},
        {"local_da", F::One, {1}},          {"local_da", F::Other, withZero},
        {"local_el", F::One, {1}},          {"local_el", F::Other, withZero},
        {"local_tr", F::One, {1}},          {"local_tr", F::Other, withZero},
        {"local_es", F::One, {1}},          {"local_es", F::Many, {1000000, 2000000, 6000000}},
        {"local_es", F::Other, notMillions},
        {"local_it", F::One, {1}},          {"local_it", F::Many, {1000000, 2000000, 6000000}},
        {"local_it", F::Other, notMillions},
        {"local_fr", F::One, {0, 1}},       {"local_fr", F::Many, {1000000, 2000000, 6000000}},
        {"local_fr", F::Other, notMillionsFrom2},
        {"local_pt", F::One, {0, 1}},       {"local_pt", F::Many, {1000000, 2000000, 6000000}},
        {"local_pt", F::Other, notMillionsFrom2},
        {"local_cr", F::One, oneSlavic},    {"local_cr", F::Few, fewSlavic},
        {"local_cr", F::Other, manySlavic},
        {"local_sr", F::One, oneSlavic},    {"local_sr", F::Few, fewSlavic},
        {"local_sr", F::Other, manySlavic},
        {"local_rs", F::One, oneSlavic},    {"local_rs", F::Few, fewSlavic},
        {"local_rs", F::Many, manySlavic},
        {"local_pl", F::One, {1}},          {"local_pl", F::Few, fewSlavic},
        {"local_pl", F::Many, {0, 5, 9, 10, 11, 12, 13, 14, 19, 21, 31, 100, 101, 112, 1000, 1000000}},
        {"local_ar", F::Zero, {0}},         {"local_ar", F::One, {1}},
        {"local_ar", F::Two, {2}},          {"local_ar", F::Few, {3, 4, 5, 6, 7, 8, 9, 10, 103, 104, 110, 1003}},
        {"local_ar", F::Many, {11, 12, 19, 20, 25, 26, 99, 111, 1011}},
        {"local_ar", F::Other, {100, 101, 102, 200, 201, 202, 300, 302, 500, 502, 600, 1000, 10000, 100000, 1000000}},
        {"local_ch", F::Other, allToFifteen}, {"local_ko", F::Other, allToFifteen},
        {"local_in", F::Other, allToFifteen}, {"local_ml", F::Other, allToFifteen},
        {"local_vm", F::Other, allToFifteen},
    };
    std::vector<std::string> covered;
    for (const Samples& s : cases) {
        covered.push_back(s.language);
        for (long long n : s.counts)
            EXPECT_EQ(pluralFormName(pluralForm(s.language, n)), pluralFormName(s.form)) << s.language << " " << n;
        EXPECT_TRUE(hasPluralForm(s.language, s.form)) << s.language << " " << pluralFormName(s.form);
    }
    for (std::string_view key : state::keys::languageKeys)
        EXPECT_NE(std::find(covered.begin(), covered.end(), std::string(key)), covered.end()) << key;
}

TEST(PluralRules, FormCountsByLanguageAndTheirNames) {
    auto count = [](std::string_view key) {
        int n = 0;
        for (std::size_t f = 0; f < kPluralForms; ++f) n += hasPluralForm(key, static_cast<F>(f)) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count("local_ar"), 6);
    EXPECT_EQ(count("local_pl"), 4);  // one, few, many and the fractions' other
    EXPECT_EQ(count("local_rs"), 4);
    EXPECT_EQ(count("local_cr"), 3);
    EXPECT_EQ(count("local_en"), 2);
    EXPECT_EQ(count("local_ch"), 1);
    // Negative counts take their size's form; a key of no language, English's rule.
    EXPECT_EQ(pluralForm("local_rs", -21), F::One);
    EXPECT_EQ(pluralForm("local_xx", 1), F::One);
    EXPECT_EQ(pluralForm("local_xx", 3), F::Other);
    for (std::size_t f = 0; f < kPluralForms; ++f)
        EXPECT_EQ(pluralFormNamed(pluralFormName(static_cast<F>(f))), static_cast<F>(f));
    EXPECT_EQ(pluralFormNamed("several"), std::nullopt);
    EXPECT_EQ(pluralFormNamed("One"), std::nullopt);
}

}  // namespace
}  // namespace localization
