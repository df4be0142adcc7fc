#pragma once
// The answer history: every question the child answered, kept in the
// engine's record store so that a parent can see which facts are known and
// which keep going wrong.

#include <cstdint>
#include <vector>

#include "eng/record_store.hpp"

namespace state {

// Where an answer was given: a level's question, a practice session's, or
// the placement quiz that opens the practice of an operation.
enum class AnswerMode { Level = 0, Practice = 1, Placement = 2 };

// "level", "practice" or "placement", as the history shows it.
constexpr const char* modeName(AnswerMode m) {
    switch (m) {
        case AnswerMode::Practice: return "practice";
        case AnswerMode::Placement: return "placement";
        default: return "level";
    }
}
// Whether an answer was given in a practice session (placement included).
constexpr bool inPractice(AnswerMode m) { return m != AnswerMode::Level; }

struct AnswerRecord {
    std::int64_t atMs = 0;      // when the answer was given: Unix time, milliseconds (UTC)
    int utcOffsetMinutes = 0;   // the local clock's offset from UTC at that moment
    int op = 1;                 // 1 addition, 2 subtraction, 3 multiplication, 4 division
    int x = 0;                  // the board reads "x op y"
    int y = 0;
    int shown[3] = {0, 0, 0};   // the answers on the three buttons, in button order
    int chosen = 0;             // the button tapped, 0..2
    bool right = false;
    int timeMs = 0;             // from the question showing to the tap, game time (pauses excluded)
    int level = 0;
    int difficulty = 0;
    AnswerMode mode = AnswerMode::Level;

    friend bool operator==(const AnswerRecord& a, const AnswerRecord& b) {
        return a.atMs == b.atMs && a.utcOffsetMinutes == b.utcOffsetMinutes && a.op == b.op && a.x == b.x &&
               a.y == b.y && a.shown[0] == b.shown[0] && a.shown[1] == b.shown[1] && a.shown[2] == b.shown[2] &&
               a.chosen == b.chosen && a.right == b.right && a.timeMs == b.timeMs && a.level == b.level &&
               a.difficulty == b.difficulty && a.mode == b.mode;
    }
};

// An answer as a stored record, its fields in the order above (the order of
// the columns in the desktop store and of the numbers in the browser's), and
// back.
//
// The stores keep them as the game lays them out here: the columns' names
// and the layout that added each (2 added the mode; the answers from before
// read 0 there, a level's), and the check below.
const eng::RecordLayout& answerLayout();
// Where they are kept: the desktop's table of the first child's answers (a
// store from before there were children keeps them there too), the table of
// the layout version every answers table of the file goes by, and the
// browser's items of the first child's answers. Another child's are apart
// (children::answersTable, children::answersItems).
inline constexpr const char* kAnswersTable = "answers";
inline constexpr const char* kAnswersVersionTable = "answers_schema";
inline constexpr const char* kAnswersItems = "sum-siege-answers/";
eng::Record toRecord(const AnswerRecord& a);
AnswerRecord fromRecord(const eng::Record& r);

// Whether a stored record is an answer this game writes: an operation 1 to
// 4, a button 0 to 2, right stored as 0 or 1, no negative answer time, a
// clock offset within a day, a mode 0, 1 or 2, every number but the moment
// within a hundred million either way, and nothing past the mode. The stores
// are given it to leave out the others.
bool isAnswer(const eng::Record& r);

// Records one answer; every kept answer, oldest first (a record that is not
// an answer is passed over).
void recordAnswer(eng::RecordStore& store, const AnswerRecord& a);
std::vector<AnswerRecord> answersIn(const eng::RecordStore& store);

}  // namespace state
