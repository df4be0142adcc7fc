/*
 * Pins down the building of quiz questions in two ways. Scripted cases queue fixed random draws,
 * run chooseWrongAnswers or generisi, and compare both the outcome and the ranges the code asked
 * for, so an added or reordered draw fails even when the text comes out right. The closing test
 * uses seeded generators instead, takes its range from configureLevel or nivo25Plus, and lets
 * checkQuestion hold the finished question to rules that do not depend on particular draws.
 */
#include "quiz/equation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "eng/log.hpp"
#include "quiz/level_table.hpp"

namespace quiz {
namespace {

using Ranges = std::vector<std::pair<int, int>>;  // {min, max exclusive} in the order asked

// Queued draws are recorded as calls too, so this has to run after the code under test. The result
// is then compared with the ranges a case expects.
Ranges asked(eng::Random& rng) {
    Ranges out;
    for (const eng::RandomCall& c : rng.takeCalls()) out.emplace_back(c.min, c.max);
    return out;
}

// The values must stand in the order in which the code will ask for them, conditional draws
// included. One draw more or less in the code shifts the values after it and changes what asked()
// returns.
eng::Random queued(const std::vector<int>& draws) {
    eng::Random rng(99);
    for (int v : draws) rng.queue(v);
    return rng;
}

struct WrongCase {
    const char* what;
    int r, g1, g2;
    // The pattern c comes first. If c is 1 and neither lower candidate is negative, 0 or 1 picks
    // between them, so r = 36 with 3 and 6 gives 30 or 33. Last, where one candidate lies above r,
    // 3 or 4 picks g1 or g2 for it.
    std::vector<int> draws;
    int W1, W2;
    Ranges ranges;
};

// Pattern 0 puts both candidates above r, 1 puts one on each side, 2 puts both below. Negative
// candidates are not offered: r = 2 with g1 = 3 gives 2 - 3 = -1, so 0 is offered and one more
// draw sets the other, 3 for 2 + 3 = 5 or 4 for 2 + 6 = 8. With r = 3, g1 = 2 and g2 = 4 only 3 -
// 4 is negative, so 3 - 2 = 1 stays. When r is 0 both go above without a further draw.
TEST(WrongAnswers, EveryBranchPicksItsCandidatesWithItsDraws) {
    const std::vector<WrongCase> cases = {
        {"c=0", 13, 1, 2, {0}, 14, 15, {{0, 3}}},
        {"c=0, r=0", 0, 1, 2, {0}, 1, 2, {{0, 3}}},
        {"c=1, r=0: both above, no more draws", 0, 1, 2, {1}, 1, 2, {{0, 3}}},
        {"c=1, r=1", 1, 1, 2, {1, 4}, 0, 3, {{0, 3}, {3, 5}}},
        {"c=1, L[1]<0", 2, 3, 6, {1, 3}, 0, 5, {{0, 3}, {3, 5}}},
        {"c=1, L[0]<0", 3, 2, 4, {1, 4}, 1, 7, {{0, 3}, {3, 5}}},
        {"c=1, general, lower pair first", 36, 3, 6, {1, 0, 3}, 30, 39, {{0, 3}, {0, 2}, {3, 5}}},
        {"c=1, general, upper pair second", 36, 3, 6, {1, 1, 4}, 33, 42, {{0, 3}, {0, 2}, {3, 5}}},
        {"c=2, r=0", 0, 1, 2, {2}, 1, 2, {{0, 3}}},
        {"c=2, r=1", 1, 1, 2, {2, 3}, 0, 2, {{0, 3}, {3, 5}}},
        {"c=2, L[1]<0", 2, 3, 6, {2, 4}, 0, 8, {{0, 3}, {3, 5}}},
        {"c=2, L[0]<0", 3, 2, 4, {2, 3}, 1, 5, {{0, 3}, {3, 5}}},
        {"c=2, general", 13, 1, 2, {2}, 11, 12, {{0, 3}}},
    };
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Random rng = queued(c.draws);
        const WrongAnswers w = chooseWrongAnswers(c.r, c.g1, c.g2, rng);
        EXPECT_EQ(w.W1, c.W1);
        EXPECT_EQ(w.W2, c.W2);
        // The calls matter as much as the values: a needless draw could leave both candidates
        // right and still shift the later draw that places the right answer.
        EXPECT_EQ(asked(rng), c.ranges);
    }
}

struct QuestionCase {
    const char* what;
    int donja, gornja, op, brojklikova;
    // First operand, second operand, a re-draw where one applies, the draws of chooseWrongAnswers,
    // and last the slot of the right answer.
    std::vector<int> draws;
    std::string jednacina;
    // The second distance has no field because the test expects it to be twice greska1.
    int rezultat, greska1;
    // The right answer sits in slot poz and the two wrong ones fill the remaining slots in their
    // own order.
    std::array<std::string, 3> answers;
    int poz;
    Ranges ranges;
};

// The cap on the second operand is donja + brojklikova + 3. While it is below gornja, that operand
// is drawn again up to the cap, even if the first draw was low enough: 1 + 7 + 3 = 11 is below 12,
// so a drawn 3 is replaced by 11. The product 12 x 11 then draws its second factor again from 1 to
// 9 and becomes 12 x 5.
TEST(Generisi, QueuedDrawsWalkTheOperandRulesInTheirOrder) {
    // Subtraction and division take the first draw as the answer and build the shown number from
    // it: 7 and 2 become 9 - 2, 7 and 3 become 21 divided by 3. In multiplication greska1 is the
    // smaller factor, so 12 x 4 offers 48 - 8 and 48 - 4; the other operations use 1. A zero
    // operand in multiplication or division is lifted to 1 after the re-draws.
    const std::vector<QuestionCase> cases = {
        {"first question caps the second operand at donja + 2", 0, 11, kSabiranje, -1, {5, 9, 2, 0, 1},
         "5 + 2", 7, 1, {"8", "7", "9"}, 1, {{0, 12}, {0, 12}, {0, 3}, {0, 3}, {0, 3}}},
        {"a cap just below gornja still re-draws", 0, 11, kSabiranje, 7, {3, 11, 10, 0, 0},
         "3 + 10", 13, 1, {"13", "14", "15"}, 0, {{0, 12}, {0, 12}, {0, 11}, {0, 3}, {0, 3}}},
        {"a cap reaching gornja stops the re-draw", 0, 11, kSabiranje, 8, {3, 11, 0, 2},
         "3 + 11", 14, 1, {"15", "16", "14"}, 2, {{0, 12}, {0, 12}, {0, 3}, {0, 3}}},
        {"0 + 1, one wrong answer below", 0, 11, kSabiranje, -1, {0, 6, 1, 1, 4, 0},
         "0 + 1", 1, 1, {"1", "0", "3"}, 0, {{0, 12}, {0, 12}, {0, 3}, {0, 3}, {3, 5}, {0, 3}}},
        {"0 + 1, both wrong answers asked below", 0, 11, kSabiranje, -1, {0, 6, 1, 2, 3, 2},
         "0 + 1", 1, 1, {"0", "2", "1"}, 2, {{0, 12}, {0, 12}, {0, 3}, {0, 3}, {3, 5}, {0, 3}}},
        {"subtraction with a = 0", 0, 11, kOduzimanje, 20, {0, 4, 1, 1},
         "4 - 4", 0, 1, {"1", "0", "2"}, 1, {{0, 12}, {0, 12}, {0, 3}, {0, 3}}},
        {"subtraction is built from its answer", 2, 13, kOduzimanje, 20, {7, 2, 2, 0},
         "9 - 2", 7, 1, {"7", "5", "6"}, 0, {{2, 14}, {2, 14}, {0, 3}, {0, 3}}},
        {"12 x 11 re-draws the second operand", 1, 12, kMnozenje, 20, {12, 11, 4, 2, 2},
         "12 x 4", 48, 4, {"40", "44", "48"}, 2, {{1, 13}, {1, 13}, {1, 10}, {0, 3}, {0, 3}}},
        {"12 x 12 re-draws the second operand", 1, 12, kMnozenje, 20, {12, 12, 9, 0, 0},
         "12 x 9", 108, 9, {"108", "117", "126"}, 0, {{1, 13}, {1, 13}, {1, 10}, {0, 3}, {0, 3}}},
        {"10 x 12 re-draws the first operand", 1, 12, kMnozenje, 20, {10, 12, 3, 1, 1, 4, 1},
         "3 x 12", 36, 3, {"33", "36", "42"}, 1,
         {{1, 13}, {1, 13}, {1, 10}, {0, 3}, {0, 2}, {3, 5}, {0, 3}}},
        {"11 x 11 keeps both operands", 1, 12, kMnozenje, 20, {11, 11, 0, 0},
         "11 x 11", 121, 11, {"121", "132", "143"}, 0, {{1, 13}, {1, 13}, {0, 3}, {0, 3}}},
        {"the capped second operand decides the multiplication re-draw", 1, 12, kMnozenje, 7,
         {12, 3, 11, 5, 0, 0}, "12 x 5", 60, 5, {"60", "65", "70"}, 0,
         {{1, 13}, {1, 13}, {1, 12}, {1, 10}, {0, 3}, {0, 3}}},
        {"zero factors become 1", 0, 12, kMnozenje, 20, {0, 0, 1, 3, 0},
         "1 x 1", 1, 1, {"1", "0", "2"}, 0, {{0, 13}, {0, 13}, {0, 3}, {3, 5}, {0, 3}}},
        {"a re-drawn zero factor becomes 1", 0, 12, kMnozenje, 20, {12, 10, 0, 0, 0},
         "12 x 1", 12, 1, {"12", "13", "14"}, 0, {{0, 13}, {0, 13}, {0, 10}, {0, 3}, {0, 3}}},
        {"division is built from its answer", 1, 12, kDeljenje, 20, {7, 3, 2, 1},
         "21 \xC3\xB7 3", 7, 1, {"5", "7", "6"}, 1, {{1, 13}, {1, 13}, {0, 3}, {0, 3}}},
        {"a zero divisor becomes 1", 0, 12, kDeljenje, 20, {7, 0, 0, 2},
         "7 \xC3\xB7 1", 7, 1, {"8", "9", "7"}, 2, {{0, 13}, {0, 13}, {0, 3}, {0, 3}}},
        {"a zero quotient becomes 1", 0, 12, kDeljenje, 20, {0, 5, 0, 0},
         "5 \xC3\xB7 5", 1, 1, {"1", "2", "3"}, 0, {{0, 13}, {0, 13}, {0, 3}, {0, 3}}},
        {"division caps its divisor too", 6, 13, kDeljenje, -1, {13, 12, 8, 2, 0},
         "104 \xC3\xB7 8", 13, 1, {"13", "11", "12"}, 0, {{6, 14}, {6, 14}, {6, 9}, {0, 3}, {0, 3}}},
    };
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Random rng = queued(c.draws);
        const Question q = generisi(c.donja, c.gornja, c.op, c.brojklikova, rng);
        EXPECT_EQ(q.jednacina, c.jednacina);
        EXPECT_EQ(q.rezultat, c.rezultat);
        EXPECT_EQ(q.greska1, c.greska1);
        EXPECT_EQ(q.greska2, 2 * c.greska1);
        EXPECT_EQ(q.answers, c.answers);
        EXPECT_EQ(q.pozGenerisanogResenja, c.poz);
        EXPECT_EQ(asked(rng), c.ranges);
    }
}

// The fallback consumes its draws as an addition does: 3 and 4 are the operands, then one 0
// selects the wrong answers and the other the slot. With brojklikova at 20 the cap stays out of
// play, so four draws are enough.
TEST(Generisi, UnknownOperationIsLoggedAndAsksAnAddition) {
    for (int op : {0, 5, -1}) {
        SCOPED_TRACE(op);
        // Drops lines left by earlier work, so the check at the end of the loop sees just what
        // this call logged.
        eng::takeLogLines();
        eng::Random rng = queued({3, 4, 0, 0});
        const Question q = generisi(0, 11, op, 20, rng);
        EXPECT_EQ(q.jednacina, "3 + 4");
        EXPECT_EQ(q.rezultat, 7);
        EXPECT_FALSE(eng::takeLogLines().empty());
    }
}

// ---- Whole scenes: every level, every setting, many seeds -----------------

struct Shown {
    int x;
    // A string rather than a char, because the division sign is written as two bytes.
    std::string op;
    int y;
};

// Uses EXPECT because a fatal ASSERT needs a function returning void. After malformed text the
// caller still gets a value, with unread numbers left at zero.
Shown parse(const std::string& jednacina) {
    std::istringstream in(jednacina);
    Shown s{};
    in >> s.x >> s.op >> s.y;
    // Reading the last number must reach the end of the text, so anything trailing fails here.
    EXPECT_TRUE(in && in.peek() == std::char_traits<char>::eof()) << jednacina;
    // Rebuilding the text catches what stream extraction skips over, such as doubled spaces or
    // leading zeros.
    EXPECT_EQ(std::to_string(s.x) + " " + s.op + " " + std::to_string(s.y), jednacina);
    return s;
}

const char* sign(int op) {
    switch (op) {
        case kSabiranje: return "+";
        case kOduzimanje: return "-";
        case kMnozenje: return "x";
        case kDeljenje: return "\xC3\xB7";
    }
    // Equals none of the signs above, so an unlisted operation fails the comparison in
    // checkQuestion.
    return "?";
}

// Checks one question against the range it was asked from.
void checkQuestion(const Question& q, OpRange range, int brojklikova) {
    const Shown s = parse(q.jednacina);
    // Fatal because the switch below chooses its arithmetic by range.op and would mislead if the
    // text showed another sign.
    ASSERT_EQ(s.op, sign(range.op));
    const int r = q.rezultat;
    // For a range of 5 to 17 the limit is 7 on the first question, where brojklikova is -1, and it
    // stays at 17 from brojklikova = 9 on.
    const int cap = range.donja + brojklikova + 3 < range.gornja ? range.donja + brojklikova + 3 : range.gornja;
    const bool product = range.op == kMnozenje || range.op == kDeljenje;
    const int low = product ? std::max(range.donja, 1) : range.donja;
    const int high = product ? std::max(cap, 1) : cap;
    EXPECT_GE(s.y, low);
    EXPECT_LE(s.y, high);
    switch (range.op) {
        case kSabiranje:
            EXPECT_EQ(s.x + s.y, r);
            EXPECT_GE(s.x, range.donja);
            EXPECT_LE(s.x, range.gornja);
            break;
        case kOduzimanje:
            EXPECT_EQ(s.x - s.y, r);
            // The range bounds the answer here, not s.x, which is the sum of both draws and may
            // exceed gornja.
            EXPECT_GE(r, range.donja);
            EXPECT_LE(r, range.gornja);
            break;
        case kMnozenje:
            EXPECT_EQ(s.x * s.y, r);
            EXPECT_GE(s.x, low);
            EXPECT_LE(s.x, range.gornja);
            // Two large factors may not meet: 12 x 9 and 11 x 11 pass, while 12 x 10 and 10 x 12
            // fail.
            EXPECT_FALSE(s.x >= 12 && s.y >= 10) << q.jednacina;
            EXPECT_FALSE(s.x >= 10 && s.y >= 12) << q.jednacina;
            break;
        case kDeljenje:
            // Fatal because the remainder and the quotient below would divide by zero.
            ASSERT_NE(s.y, 0);
            EXPECT_EQ(s.x % s.y, 0) << q.jednacina;
            EXPECT_EQ(s.x / s.y, r);
            EXPECT_GE(r, low);
            EXPECT_LE(r, range.gornja);
            break;
    }

    // Both bounds are fatal because the position is used as an index into values.
    ASSERT_GE(q.pozGenerisanogResenja, 0);
    ASSERT_LE(q.pozGenerisanogResenja, 2);
    std::array<int, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        values[i] = std::stoi(q.answers[i]);
        // stoi tolerates leading spaces and trailing text, so this round trip is what proves the
        // answer is a bare number.
        EXPECT_EQ(std::to_string(values[i]), q.answers[i]);
        EXPECT_GE(values[i], 0) << q.jednacina;
    }
    EXPECT_EQ(values[static_cast<std::size_t>(q.pozGenerisanogResenja)], r);
    EXPECT_EQ(std::count(values.begin(), values.end(), r), 1) << q.jednacina;
    EXPECT_TRUE(values[0] != values[1] && values[1] != values[2] && values[0] != values[2]) << q.jednacina;
    // Wrong answers are offsets from the right one, or 0 when those would be negative.
    for (int v : values) {
        if (v == r) continue;
        const int d = v - r;
        EXPECT_TRUE(d == q.greska1 || d == q.greska2 || d == -q.greska1 || d == -q.greska2 || v == 0)
            << q.jednacina << " offers " << v;
    }
}

// Covers 30 levels, 8 switch settings and 25 seeds with 30 questions each, 180,000 questions in
// all. One generator serves a whole run, so a failure is repeated by the level, switches and seed
// in the trace.
TEST(Generisi, EveryLevelSettingAndSeedGivesAWellFormedQuestion) {
    constexpr int kSeeds = 25;
    constexpr int kQuestions = 30;
    for (int nivo = 1; nivo <= 30; ++nivo) {
        for (int bits = 0; bits < 8; ++bits) {
            const Enabled e{(bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0};
            for (int seed = 0; seed < kSeeds; ++seed) {
                SCOPED_TRACE("level " + std::to_string(nivo) + " switches " + std::to_string(bits) +
                             " seed " + std::to_string(seed));
                eng::Random rng(static_cast<std::uint64_t>(seed));
                OpRange range = configureLevel(nivo, e).range;
                // Starts at -1 for the first question and ends at 28, so the cap on the second
                // operand grows along the way.
                for (int brojklikova = -1; brojklikova < kQuestions - 1; ++brojklikova) {
                    // From level 26 on the range must be chosen before each question; below that,
                    // the one from configureLevel holds for the run.
                    if (nivo >= 26) range = nivo25Plus(nivo, e, rng);
                    // A switched-off operation is asked only where no adjustment covers it.
                    const bool subtractionKept = nivo == 20 && !e.S && !e.M;
                    const bool allowed = range.op == kSabiranje || (range.op == kOduzimanje && e.S) ||
                                         (range.op == kMnozenje && e.M) || (range.op == kDeljenje && e.D);
                    // Addition needs no switch. Level 20 is the one exception among the others: it
                    // keeps subtraction when both S and M are off.
                    ASSERT_TRUE(allowed || subtractionKept) << "operation " << range.op;
                    const Question q = generisi(range.donja, range.gornja, range.op, brojklikova, rng);
                    checkQuestion(q, range, brojklikova);
                    // An ASSERT inside checkQuestion leaves only that function, so the loops have
                    // to be stopped here or one fault could be reported many times over.
                    if (testing::Test::HasFailure()) return;
                }
            }
        }
    }
}

}  // namespace
}  // namespace quiz
