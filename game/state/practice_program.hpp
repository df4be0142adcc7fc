#pragma once
// A child's practice program, as a parent chooses it in the grown-up's
// corner and the store keeps it with the child's progress:
//   "practiceOperations"  text: the operations in the order practised,
//                         comma-separated codes 1 +, 2 -, 3 x, 4 division
//                         ("1,2,3,4", "3,4"); 1 to 4 codes, none twice;
//   "practiceFacts"       text: the facts of each operation (see FactSet);
//   "practiceThreshold"   the time in ms within which a right answer counts
//                         as fluent: 3000, or 6000 for young children.
//
// A missing key reads as the default worked out from what the child has now:
// addition, then the operations switched on ("oduzimanje", "mnozenje",
// "deljenje") in the order + - x division; the facts by the difficulty
// "tezina" (1 easy: within 10, 2 normal: to 9, 3 hard: to 12; any other value:
// to 9); 3000 ms, 6000 on easy. The default is never written, so a child whose
// parent never opens the program keeps following the switches.
//
// A stored value this build does not know (an unknown operation, fact set or
// time, a code twice, a value of the wrong type) is logged once and that part
// of the program reads as its default; the other parts and every other key of
// the child stay as they are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/prefs.hpp"

namespace state {

// The facts of each operation, with 0 in addition and subtraction and from 1
// in multiplication and division, as the levels and the parents' grid have
// them:
//   Within10: sums up to 10 and their differences; products and quotients of
//             factors 1 to 5;
//   To9:      every fact of 0..9 + 0..9 and 1..9 x 1..9, and their inverses;
//   To12:     the same up to 12 + 12 and 12 x 12.
enum class FactSet { Within10, To9, To12 };

inline constexpr int kFluentWithinMs = 3000;
inline constexpr int kFluentWithinYoungMs = 6000;

struct PracticeProgram {
    std::vector<int> operations{1};  // 1 +, 2 -, 3 x, 4 division; in order
    FactSet facts = FactSet::To9;
    int thresholdMs = kFluentWithinMs;
    friend bool operator==(const PracticeProgram& a, const PracticeProgram& b) {
        return a.operations == b.operations && a.facts == b.facts && a.thresholdMs == b.thresholdMs;
    }
};

// The program of a child who has none stored, from their switches and
// difficulty.
PracticeProgram defaultProgram(const eng::Prefs& prefs);
// The playing child's program (`prefs` is the game's view of the child).
PracticeProgram readProgram(const eng::Prefs& prefs);
// Stores all three parts for the child `prefs` writes to.
void writeProgram(eng::Prefs& prefs, const PracticeProgram& p);

// Each part from its stored form; nothing for a form this build does not know.
std::optional<std::vector<int>> parseOperations(std::string_view text);
std::optional<FactSet> parseFactSet(std::string_view text);
std::optional<int> parseThreshold(int ms);
std::string operationsText(const std::vector<int>& ops);  // "1,2,3"
std::string_view factSetName(FactSet s);                  // "within10", "to9", "to12"

// The compact form a school's launch data carries: "ops=3,4;facts=to9;ms=3000".
// Parts may come in any order; a part left out takes `fallback`'s. Nothing
// for an unknown part name, a part twice or a value this build does not know.
std::string programText(const PracticeProgram& p);
std::optional<PracticeProgram> programFromText(std::string_view text, const PracticeProgram& fallback);

}  // namespace state
