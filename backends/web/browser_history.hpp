#pragma once
// The answer history in the browser, next to the preferences in localStorage
// and written with them (BrowserPrefs::putItem), so an answer lands in the
// same step as the stars and unlocks of its frame.
//
// The answers are kept in chunks of up to kChunk answers, one item each,
// "sum-siege-answers/<n>" with n (decimal), read in the order of n; past the
// cap the oldest answers leave the lowest chunk. A page writes its answers
// only into chunks of its own: the first answer of a page opens a chunk
// numbered above every chunk it knows, and a new answer rewrites only that
// chunk. So two tabs never write into one chunk: each takes in the other's
// chunks (BrowserPrefs::Listener), and should both have opened the same
// number at once, the one that finds its chunk overwritten moves its answers
// to a new number. "sum-siege-answers/layout" names the layout (another
// child's answers: the same under "sum-siege-child<id>-answers/"); a layout newer
// than this build knows is left untouched and nothing is recorded this
// session. A chunk that does not read is logged and left alone (its answers
// are not shown).

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/record_store.hpp"
#include "web/browser_prefs.hpp"

namespace web {

class BrowserHistory final : public eng::RecordStore, private BrowserPrefs::Listener {
public:
    static constexpr const char* kPrefix = "sum-siege-answers/";
    static constexpr int kLayout = 1;
    static constexpr std::size_t kChunk = 200;

    // `check` tells the answers the game writes from records it never would.
    // `prefix` names the items: kPrefix for the first child's answers (and a
    // store from before there were children), childPrefix(id) for another's.
    explicit BrowserHistory(BrowserPrefs& store, std::size_t cap = kCap, eng::RecordCheck check = nullptr,
                            std::string prefix = kPrefix);
    static std::string childPrefix(int child) { return "sum-siege-child" + std::to_string(child) + "-answers/"; }
    ~BrowserHistory() override { store_.stopListening(*this); }
    BrowserHistory(const BrowserHistory&) = delete;
    BrowserHistory& operator=(const BrowserHistory&) = delete;

    void record(const eng::Record& r) override;
    std::vector<eng::Record> all() const override;
    std::size_t size() const override { return size_; }
    void forget() override;
    bool available() const override { return ready_; }

private:
    struct Chunk {
        std::vector<eng::Record> answers;
        std::size_t first = 0;  // answers before this one have left (past the cap)
        std::size_t count() const { return answers.size() - first; }
    };
    void changedElsewhere(const std::string& key, const std::optional<std::string>& item) override;
    // The chunk's answers, or nothing (logged) when the item does not read.
    std::optional<Chunk> parse(const std::string& name, std::string_view item) const;
    void save(long number);
    void trimToCap();
    long newNumber() const { return highest_ + 1; }
    std::string key(long number) const;

    BrowserPrefs& store_;
    std::size_t cap_;
    eng::RecordCheck check_;
    std::string prefix_;
    bool ready_ = true;
    std::map<long, Chunk> chunks_;
    std::optional<long> own_;  // the chunk this page writes its answers into
    long highest_ = -1;        // the highest chunk number seen, read or not
    std::size_t size_ = 0;
};

// One record as stored text (numbers in base 36, comma-separated) and back;
// nothing when the text is not one.
std::string recordText(const eng::Record& r);
std::optional<eng::Record> parseRecord(std::string_view text);

}  // namespace web
