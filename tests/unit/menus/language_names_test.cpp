// The settings screen's language button cycle and the names on its label.

#include "menus/language_names.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arabic_shaper.hpp"
#include "state/keys.hpp"

namespace menus {
namespace {

// local_sv has a name but no place in the cycle, so the button cannot reach it. A player who has
// it stored goes to local_fr, just as from local_en.
TEST(LanguageNames, ButtonStepsThroughNineteenKeysAndWraps) {
    const std::vector<std::string> cycle = {"local_en", "local_fr", "local_es", "local_pt", "local_de",
                                            "local_it", "local_rs", "local_da", "local_pl", "local_sr",
                                            "local_tr", "local_el", "local_cr", "local_ar", "local_ch",
                                            "local_in", "local_ko", "local_ml", "local_vm"};
    // The remainder closes the circle: from index 18, local_vm, (18 + 1) % 19 = 0 leads back to
    // local_en.
    for (std::size_t i = 0; i < cycle.size(); ++i)
        EXPECT_EQ(nextLanguage(cycle[i]), cycle[(i + 1) % cycle.size()]) << "from " << cycle[i];
    // Keys outside the cycle count as its first entry; the comparison is exact.
    for (const char* other : {"local_sv", "local_xx", "", "LOCAL_EN", "local_en "})
        EXPECT_EQ(nextLanguage(other), "local_fr") << "from \"" << other << "\"";
}

// The names are compared with exact strings, since each label is written in its own language and
// script.
TEST(LanguageNames, EveryStoredLanguageHasItsOwnName) {
    for (std::string_view key : state::keys::languageKeys)
        EXPECT_TRUE(languageLabel(key).has_value()) << key;
    EXPECT_EQ(languageLabel("local_en"), "English");
    EXPECT_EQ(languageLabel("local_sv"), "Slovensk\u00fd");
    EXPECT_EQ(languageLabel("local_vm"), "Vi\u1ec7t");
    // A Latin capital P, then Cyrillic.
    EXPECT_EQ(languageLabel("local_rs"), "P\u0443\u0441\u0441\u043a\u0438\u0439");
    const std::string arabic = "\u0627\u0644\u0639\u0631\u0628\u064a\u0629";
    EXPECT_EQ(languageLabel("local_ar"), eng::shapeArabic(arabic));
    // Without this check the line above would also pass if shapeArabic returned its input
    // unchanged.
    EXPECT_NE(languageLabel("local_ar"), arabic);
    // An unknown key gives an empty optional, not a default name, and a displayed name does not
    // work as a key.
    EXPECT_FALSE(languageLabel("local_xx").has_value());
    EXPECT_FALSE(languageLabel("English").has_value());
}

}  // namespace
}  // namespace menus
