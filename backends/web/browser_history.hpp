#pragma once
// The answer history in the browser, next to the preferences in localStorage
// and written with them (BrowserPrefs::putItem), so an answer lands in the
// same step as the stars and unlocks of its frame.
//
// The answers are kept in chunks of up to kChunk answers, one item each,
// "sum-siege-answers/<n>" with n (decimal) growing; a new answer rewrites only the
// newest chunk, and past the cap the oldest answers leave the oldest chunk.
// "sum-siege-answers/layout" names the layout; a layout newer than this build
// knows is left untouched and nothing is recorded this session. A chunk that
// does not read is logged and left alone (its answers are not shown).

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/record_store.hpp"
#include "web/browser_prefs.hpp"

namespace web {

class BrowserHistory final : public eng::RecordStore {
public:
    static constexpr const char* kPrefix = "sum-siege-answers/";
    static constexpr int kLayout = 1;
    static constexpr std::size_t kChunk = 200;

    // `check` tells the answers the game writes from records it never would.
    explicit BrowserHistory(BrowserPrefs& store, std::size_t cap = kCap, eng::RecordCheck check = nullptr);

    void record(const eng::Record& r) override;
    std::vector<eng::Record> all() const override;
    std::size_t size() const override { return size_; }
    void forget() override;
    bool available() const override { return ready_; }

private:
    struct Chunk {
        long number;
        std::vector<eng::Record> answers;
        std::size_t first = 0;  // answers before this one have left (past the cap)
        std::size_t count() const { return answers.size() - first; }
    };
    void save(const Chunk& c);
    std::string key(long number) const;

    BrowserPrefs& store_;
    std::size_t cap_;
    eng::RecordCheck check_;
    bool ready_ = true;
    std::deque<Chunk> chunks_;
    std::size_t size_ = 0;
};

// One record as stored text (numbers in base 36, comma-separated) and back;
// nothing when the text is not one.
std::string recordText(const eng::Record& r);
std::optional<eng::Record> parseRecord(std::string_view text);

}  // namespace web
