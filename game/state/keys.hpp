#pragma once
// Every key the game keeps in the preferences store, with its exact text.
// Each constant is named after its key. Integers unless noted as text.

#include <array>
#include <string>
#include <string_view>

namespace state::keys {

inline constexpr std::string_view prvi = "prvi";              // first-run marker (presence)
inline constexpr std::string_view tezina = "tezina";          // difficulty 1..3
inline constexpr std::string_view oduzimanje = "oduzimanje";  // subtraction on/off
inline constexpr std::string_view mnozenje = "mnozenje";      // multiplication on/off
inline constexpr std::string_view deljenje = "deljenje";      // division on/off
inline constexpr std::string_view vibr = "vibr";              // vibration on/off
inline constexpr std::string_view zvuk = "zvuk";              // sound effects on/off
inline constexpr std::string_view music = "music";            // 0 off, 1 or 2 track
inline constexpr std::string_view jezik = "jezik";            // text: the language key
inline constexpr std::string_view prviUlaz = "prviUlaz";      // text: system language consulted
inline constexpr std::string_view tekstzamuziku = "tekstzamuziku";  // text: music switch label
inline constexpr std::string_view izdruge = "izdruge";    // 1: menu entered from the battle
inline constexpr std::string_view izdruge2 = "izdruge2";  // 1: same, language to re-apply
inline constexpr std::string_view rbvidea = "rbvidea";    // video gate last reached, 1 or 2
inline constexpr std::string_view facebook = "facebook";  // 1: logged in to the posting service
inline constexpr std::string_view jzzzz = "jzzzz";        // next language index of the test key
inline constexpr std::string_view glasno = "glasno";      // 1: the board is read aloud; missing is off
// Set by a parent (see state/play_settings.hpp); a missing key is off.
inline constexpr std::string_view polako = "polako";          // 1: calm pace
inline constexpr std::string_view mirnaSlika = "mirnaSlika";  // 1: less motion

// 1: a post was recorded for that milestone level.
inline constexpr std::string_view postovao1 = "postovao1";
inline constexpr std::string_view postovao3 = "postovao3";
inline constexpr std::string_view postovao5 = "postovao5";
inline constexpr std::string_view postovao10 = "postovao10";
inline constexpr std::string_view postovao20 = "postovao20";
inline constexpr std::string_view postovao30 = "postovao30";

// Composite keys: the prefix followed by the plain decimal numbers.
std::string nivoKey(int difficulty);                   // Current level: "nivo2"
std::string omogucenKey(int difficulty);               // Unlocked count: "omogucen2"
std::string zvezdicaKey(int difficulty, int level);    // best stars: "zvezdica115"
std::string highKey(int level);                        // last winning score: "high7"

// Whether a key is one of those that only rise in play: the Unlocked counts,
// the best stars and the winning scores. Another copy of the game playing on
// the same store never lowers them.
bool onlyRises(std::string_view key);

// Written with the value 1, in this order, when "prvi" is missing.
inline constexpr std::array<std::string_view, 14> firstRunKeys = {
    "prvi",      "oduzimanje", "mnozenje", "deljenje", "omogucen1", "omogucen2", "omogucen3",
    "nivo1",     "nivo2",      "nivo3",    "zvuk",     "music",     "vibr",      "tezina"};

// The language keys stored under "jezik"; each also names its text table.
inline constexpr std::array<std::string_view, 20> languageKeys = {
    "local_en", "local_ar", "local_ch", "local_cr", "local_da", "local_de", "local_el",
    "local_es", "local_fr", "local_in", "local_it", "local_ko", "local_ml", "local_pl",
    "local_pt", "local_rs", "local_sr", "local_sv", "local_tr", "local_vm"};

}  // namespace state::keys
