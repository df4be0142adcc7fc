#pragma once
// Every key the game keeps in the preferences store, with its exact text.
// Each constant is named after its key. Integers unless noted as text.

#include <array>
#include <string>
#include <string_view>

namespace state::keys {

// The fixed keys, each with what it holds, in one table. Both the named
// constants below (`keys::tezina` is "tezina") and the list `fixedKeys` are
// made from it, so a key added here is in both and cannot be left out of
// the checks that run over every key.
#define SUMSIEGE_FIXED_KEYS(KEY)                                                  \
    KEY(prvi)          /* first-run marker (presence) */                          \
    KEY(tezina)        /* difficulty 1..3 */                                      \
    KEY(oduzimanje)    /* subtraction on/off */                                   \
    KEY(mnozenje)      /* multiplication on/off */                                \
    KEY(deljenje)      /* division on/off */                                      \
    KEY(vibr)          /* vibration on/off */                                     \
    KEY(zvuk)          /* sound effects on/off */                                 \
    KEY(music)         /* 0 off, 1 or 2 track */                                  \
    KEY(jezik)         /* text: the language key */                               \
    KEY(prviUlaz)      /* text: system language consulted */                      \
    KEY(tekstzamuziku) /* text: music switch label */                             \
    KEY(izdruge)       /* 1: menu entered from the battle */                      \
    KEY(izdruge2)      /* 1: same, language to re-apply */                        \
    KEY(rbvidea)       /* video gate last reached, 1 or 2 */                      \
    KEY(facebook)      /* 1: logged in to the posting service */                  \
    KEY(jzzzz)         /* next language index of the test key */                  \
    KEY(glasno)        /* 1: the board is read aloud; missing is off */           \
    KEY(polako)        /* 1: calm pace, set by a parent (state/play_settings) */  \
    KEY(mirnaSlika)    /* 1: less motion, set by a parent; missing is off */      \
    KEY(vezbaMinuta)   /* minutes of a practice session: 3, 5 or 10 */            \
    KEY(practiceOperations) /* text: operations in the order practised, "1,2" */ \
    KEY(practiceFacts) /* text: the fact set, "within10", "to9" or "to12" */     \
    KEY(practiceThreshold) /* ms within which a right answer is fluent */       \
    KEY(practiceDone)  /* text: operations whose certificate was given, "1,2" */\
    KEY(postovao1)     /* 1: a post was recorded for milestone level 1 */         \
    KEY(postovao3)     /* ... level 3 */                                          \
    KEY(postovao5)     /* ... level 5 */                                          \
    KEY(postovao10)    /* ... level 10 */                                         \
    KEY(postovao20)    /* ... level 20 */                                         \
    KEY(postovao30)    /* ... level 30 */

#define SUMSIEGE_KEY_CONSTANT(name) inline constexpr std::string_view name = #name;
SUMSIEGE_FIXED_KEYS(SUMSIEGE_KEY_CONSTANT)
#undef SUMSIEGE_KEY_CONSTANT

#define SUMSIEGE_KEY_ENTRY(name) name,
inline constexpr std::string_view fixedKeys[] = {SUMSIEGE_FIXED_KEYS(SUMSIEGE_KEY_ENTRY)};
#undef SUMSIEGE_KEY_ENTRY
#undef SUMSIEGE_FIXED_KEYS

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
