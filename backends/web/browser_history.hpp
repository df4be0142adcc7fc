#pragma once
// A history of records in the browser, next to the preferences in
// localStorage and written with them (BrowserPrefs::putItem), so a record
// lands in the same step as the keys of its frame. The game names the items
// (a prefix) and lays out the records (RecordLayout); this store never reads
// meaning into them.
//
// The records are kept in chunks of up to kChunk records, one item each,
// "<prefix><n>" with n (decimal), read in the order of n; past the cap the
// oldest records leave the lowest chunk. A page writes its records only into
// chunks of its own: the first record of a page opens a chunk numbered above
// every chunk it knows, and a new record rewrites only that chunk. So two
// tabs never write into one chunk: each takes in the other's chunks
// (BrowserPrefs::Listener), and should both have opened the same number at
// once, the one that finds its chunk overwritten moves its records to a new
// number. "<prefix>layout" names the items' layout; a layout newer than this
// build knows is left untouched and nothing is recorded this session. A
// record stored before its layout's later fields existed reads 0 there. A
// chunk that does not read is logged and left alone (its records are not
// shown).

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
    static constexpr int kLayout = 1;
    static constexpr std::size_t kChunk = 200;

    BrowserHistory(BrowserPrefs& store, eng::RecordLayout layout, std::string prefix, std::size_t cap = kCap);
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
        std::vector<eng::Record> records;
        std::size_t first = 0;  // records before this one have left (past the cap)
        std::size_t count() const { return records.size() - first; }
    };
    void changedElsewhere(const std::string& key, const std::optional<std::string>& item) override;
    // The chunk's records, or nothing (logged) when the item does not read.
    std::optional<Chunk> parse(const std::string& name, std::string_view item) const;
    void save(long number);
    void trimToCap();
    long newNumber() const { return highest_ + 1; }
    std::string key(long number) const;

    BrowserPrefs& store_;
    std::size_t cap_;
    eng::RecordLayout layout_;
    std::string prefix_;
    bool ready_ = true;
    std::map<long, Chunk> chunks_;
    std::optional<long> own_;  // the chunk this page writes its records into
    long highest_ = -1;        // the highest chunk number seen, read or not
    std::size_t size_ = 0;
};

// One record as stored text (the layout's fields, numbers in base 36,
// comma-separated) and back; nothing when the text is not one.
std::string recordText(const eng::Record& r, const eng::RecordLayout& layout);
std::optional<eng::Record> parseRecord(std::string_view text, const eng::RecordLayout& layout);

}  // namespace web
