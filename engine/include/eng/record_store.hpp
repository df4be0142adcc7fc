#pragma once
// The game's history: records kept next to the preferences and apart from
// them, so that erasing the history never touches stars, levels or settings
// and the preferences never depend on it. A record is a row of whole numbers
// whose meaning the game alone knows (the game lays its answers out in them
// and names their fields, RecordLayout); a store keeps the rows in order, at
// most `kCap`, the oldest going first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace eng {

// A record holds up to kMaxRecordFields numbers; the fields past those its
// layout names stay 0.
inline constexpr std::size_t kMaxRecordFields = 16;
using Record = std::array<std::int64_t, kMaxRecordFields>;

// Tells the rows the game writes from those it never would (a file edited by
// hand or damaged). A store that is given one leaves the others out when it
// reads, logs that it did, and keeps them where they are.
using RecordCheck = bool (*)(const Record&);

// What the game's records hold, handed to the store that keeps them: each
// field's name (a column of the desktop's table; a lower-case word) in the
// record's order, and the version of the layout that added it. Rows stored
// before a field existed read 0 there. The layout's version is its newest
// field's.
struct RecordLayout {
    struct Field {
        const char* name;
        int since = 1;
    };
    std::vector<Field> fields;  // at most kMaxRecordFields
    RecordCheck check = nullptr;

    int version() const {
        int v = 1;
        for (const Field& f : fields) v = f.since > v ? f.since : v;
        return v;
    }
    // How many fields the layout of `version` had (the first ones).
    std::size_t fieldsOf(int version) const {
        std::size_t n = 0;
        while (n < fields.size() && fields[n].since <= version) ++n;
        return n;
    }
};

class RecordStore {
public:
    static constexpr std::size_t kCap = 50000;

    virtual ~RecordStore() = default;
    // Adds one record (and lets the oldest go beyond the cap).
    virtual void record(const Record& r) = 0;
    // Every kept record, oldest first.
    virtual std::vector<Record> all() const = 0;
    virtual std::size_t size() const = 0;
    // Erases every record; nothing else in the store changes.
    virtual void forget() = 0;
    // False when records cannot be kept at all this session (the reason was logged).
    virtual bool available() const { return true; }
};

// Records that live only in memory: tests, and a session whose store could
// not be opened.
class MemoryRecords final : public RecordStore {
public:
    explicit MemoryRecords(std::size_t cap = kCap) : cap_(cap) {}
    void record(const Record& r) override {
        records_.push_back(r);
        while (records_.size() > cap_) records_.pop_front();
    }
    std::vector<Record> all() const override { return {records_.begin(), records_.end()}; }
    std::size_t size() const override { return records_.size(); }
    void forget() override { records_.clear(); }

private:
    std::size_t cap_;
    std::deque<Record> records_;
};

}  // namespace eng
