#include "state/answers.hpp"


namespace state {

eng::Record toRecord(const AnswerRecord& a) {
    return {a.atMs,   a.utcOffsetMinutes, a.op,    a.x,      a.y,     a.shown[0],  a.shown[1],
            a.shown[2], a.chosen,         a.right, a.timeMs, a.level, a.difficulty, static_cast<int>(a.mode)};
}

AnswerRecord fromRecord(const eng::Record& r) {
    AnswerRecord a;
    a.atMs = r[0];
    a.utcOffsetMinutes = static_cast<int>(r[1]);
    a.op = static_cast<int>(r[2]);
    a.x = static_cast<int>(r[3]);
    a.y = static_cast<int>(r[4]);
    for (int i = 0; i < 3; ++i) a.shown[i] = static_cast<int>(r[static_cast<std::size_t>(5 + i)]);
    a.chosen = static_cast<int>(r[8]);
    a.right = r[9] != 0;
    a.timeMs = static_cast<int>(r[10]);
    a.level = static_cast<int>(r[11]);
    a.difficulty = static_cast<int>(r[12]);
    a.mode = r[13] == 1 ? AnswerMode::Practice : r[13] == 2 ? AnswerMode::Placement : AnswerMode::Level;
    return a;
}

namespace {
// The columns' names are those of the first build's table: stored files keep them.
constexpr std::size_t kAnswerFields = 14;
// Beyond any value a field of the game's holds (a fact's numbers, a level, an
// answer time of more than a day), and what a number in the browser's items
// may be.
constexpr std::int64_t kLargest = 100'000'000;
}  // namespace

const eng::RecordLayout& answerLayout() {
    static const eng::RecordLayout layout{{{"at_ms"},     // Unix time of the answer, milliseconds, UTC
                                           {"utc_offset"},  // minutes the local clock was ahead of UTC
                                           {"op"},          // 1 +, 2 -, 3 x, 4 division
                                           {"x"},           // the board showed "x op y"
                                           {"y"},
                                           {"shown1"},  // the answers on the three buttons
                                           {"shown2"},
                                           {"shown3"},
                                           {"chosen"},   // the button tapped, 0..2
                                           {"correct"},  // 1 right, 0 wrong
                                           {"time_ms"},  // from the question showing to the tap
                                           {"level"},
                                           {"difficulty"},
                                           {"mode", 2}},  // 0 a level's question, 1 a practice session's, 2 a placement quiz's
                                          isAnswer};
    return layout;
}

bool isAnswer(const eng::Record& r) {
    for (std::size_t i = 1; i < r.size(); ++i) {
        if (i >= kAnswerFields ? r[i] != 0 : r[i] < -kLargest || r[i] > kLargest) return false;
    }
    const std::int64_t offset = r[1], op = r[2], chosen = r[8], right = r[9], timeMs = r[10], mode = r[13];
    return op >= 1 && op <= 4 && chosen >= 0 && chosen <= 2 && (right == 0 || right == 1) && timeMs >= 0 &&
           offset >= -24 * 60 && offset <= 24 * 60 && mode >= 0 && mode <= 2;
}

void recordAnswer(eng::RecordStore& store, const AnswerRecord& a) { store.record(toRecord(a)); }

std::vector<AnswerRecord> answersIn(const eng::RecordStore& store) {
    std::vector<AnswerRecord> out;
    for (const eng::Record& r : store.all())
        if (isAnswer(r)) out.push_back(fromRecord(r));
    return out;
}

}  // namespace state
