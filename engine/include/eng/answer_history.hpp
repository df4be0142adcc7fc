#pragma once
// The answer history: every question the child answered, kept next to the
// preferences so that a parent can see which facts are known and which keep
// going wrong. It is separate from the preferences on purpose: erasing it
// never touches stars, levels or settings, and the preferences never depend
// on it.
//
// The history keeps at most `kCap` answers; the oldest go first.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace eng {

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

    friend bool operator==(const AnswerRecord& a, const AnswerRecord& b) {
        return a.atMs == b.atMs && a.utcOffsetMinutes == b.utcOffsetMinutes && a.op == b.op && a.x == b.x &&
               a.y == b.y && a.shown[0] == b.shown[0] && a.shown[1] == b.shown[1] && a.shown[2] == b.shown[2] &&
               a.chosen == b.chosen && a.right == b.right && a.timeMs == b.timeMs && a.level == b.level &&
               a.difficulty == b.difficulty;
    }
};

class AnswerHistory {
public:
    static constexpr std::size_t kCap = 50000;

    virtual ~AnswerHistory() = default;
    // Adds one answer (and lets the oldest go beyond the cap).
    virtual void record(const AnswerRecord& r) = 0;
    // Every kept answer, oldest first.
    virtual std::vector<AnswerRecord> all() const = 0;
    virtual std::size_t size() const = 0;
    // Erases every answer; nothing else in the store changes.
    virtual void forget() = 0;
    // False when answers cannot be kept at all this session (the reason was logged).
    virtual bool available() const { return true; }
};

// A history that lives only in memory: tests, and a session whose store
// could not be opened.
class MemoryHistory final : public AnswerHistory {
public:
    explicit MemoryHistory(std::size_t cap = kCap) : cap_(cap) {}
    void record(const AnswerRecord& r) override {
        answers_.push_back(r);
        while (answers_.size() > cap_) answers_.pop_front();
    }
    std::vector<AnswerRecord> all() const override { return {answers_.begin(), answers_.end()}; }
    std::size_t size() const override { return answers_.size(); }
    void forget() override { answers_.clear(); }

private:
    std::size_t cap_;
    std::deque<AnswerRecord> answers_;
};

}  // namespace eng
