/*
 * Joins the stored music word and a suffix into the switch's label, and shapes it when the stored
 * language is Arabic.
 */
#include "audio/music_label.hpp"

#include "arabic_shaper.hpp"
#include "state/keys.hpp"

namespace audio {

namespace {
// The language whose texts the loaders shape.
constexpr std::string_view kArabic = "local_ar";
constexpr std::string_view kDefaultLanguage = "local_en";
}  // namespace

std::string musicLabelText(const eng::Prefs& prefs, std::string_view fallback, std::string_view suffix) {
    std::string label = prefs.getString(state::keys::tekstzamuziku, std::string(fallback)) + std::string(suffix);
    // Shaping follows the join: alone, " 1" has no right-to-left letter and would not be reordered
    // with the word.
    if (prefs.getString(state::keys::jezik, std::string(kDefaultLanguage)) == kArabic)
        label = eng::shapeArabic(label);
    return label;
}

}  // namespace audio
