#include "web/browser_history.hpp"

#include <algorithm>
#include <charconv>
#include <map>

#include "eng/log.hpp"

namespace web {

namespace {

// In base 36, 35 becomes "z", 36 becomes "10" and -36 becomes "-10". A 64-bit value needs at most
// 13 digits and a sign, so it fits the 24 bytes and the error code needs no check.
void appendNumber(std::string& out, long long v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v, 36);
    out.append(buf, res.ptr);
}

// The whole text has to be one number: empty text, a character left over after the digits or a
// value too large for long long gives false.
bool readNumber(std::string_view s, long long& v) {
    if (s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, 36);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

}  // namespace

std::string recordText(const eng::Record& r, const eng::RecordLayout& layout) {
    std::string out;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        if (i) out.push_back(',');
        appendNumber(out, r[i]);
    }
    return out;
}

std::optional<eng::Record> parseRecord(std::string_view text, const eng::RecordLayout& layout) {
    const std::size_t fields = layout.fields.size();
    eng::Record r{};
    std::size_t n = 0;
    bool ended = false;
    while (n < fields && !ended) {
        const std::size_t comma = text.find(',');
        long long v = 0;
        if (!readNumber(text.substr(0, comma), v)) return std::nullopt;
        r[n++] = v;
        if (comma == std::string_view::npos) ended = true;
        else text.remove_prefix(comma + 1);
    }
    if (!ended) return std::nullopt;  // more fields than a record has
    // A row stored before the layout's later fields existed keeps 0 there.
    if (n < layout.fieldsOf(1)) return std::nullopt;
    return r;
}

namespace {
// A chunk key's number: decimal digits only, not negative.
std::optional<long> chunkNumber(std::string_view name) {
    long number = 0;
    const auto res = std::from_chars(name.data(), name.data() + name.size(), number);
    // from_chars accepts a minus sign, so "-3" parses and is refused by its value, while "12x" is
    // refused because the digits stop before the end.
    if (name.empty() || res.ec != std::errc() || res.ptr != name.data() + name.size() || number < 0)
        return std::nullopt;
    return number;
}
}  // namespace

std::optional<BrowserHistory::Chunk> BrowserHistory::parse(const std::string& name, std::string_view item) const {
    Chunk c;
    while (!item.empty()) {
        const std::size_t semi = item.find(';');
        auto a = parseRecord(item.substr(0, semi), layout_);
        if (!a || (layout_.check && !layout_.check(*a))) {
            c.records.clear();
            break;
        }
        c.records.push_back(*a);
        item = semi == std::string_view::npos ? std::string_view() : item.substr(semi + 1);
    }
    if (c.records.empty()) {
        eng::logLine("History: the stored records \"" + prefix_ + name +
                     "\" do not read; they are left as they are and not shown");
        return std::nullopt;
    }
    return c;
}

BrowserHistory::BrowserHistory(BrowserPrefs& store, eng::RecordLayout layout, std::string prefix, std::size_t cap)
    : store_(store), cap_(std::max<std::size_t>(cap, 1)), layout_(std::move(layout)), prefix_(std::move(prefix)) {
    for (const auto& [name, item] : store_.read(prefix_.c_str())) {
        if (name == "layout") {
            long long layout = 0;
            if (!readNumber(item, layout) || layout != kLayout) {
                eng::logLine("History: the stored records are of layout \"" + item + "\", which this game does not know; "
                             "they are left as they are and no record is kept this session");
                ready_ = false;
            }
            continue;
        }
        const auto number = chunkNumber(name);
        if (!number) {
            eng::logLine("History: the item \"" + prefix_ + name + "\" is not one of the game's; it is left alone");
            continue;
        }
        highest_ = std::max(highest_, *number);
        if (auto c = parse(name, item)) chunks_.emplace(*number, std::move(*c));
    }
    if (!ready_) {
        chunks_.clear();
        return;
    }
    for (const auto& [number, c] : chunks_) size_ += c.count();
    // A lower cap than the records stored (a store from a build that kept more).
    trimToCap();
    store_.listen(prefix_.c_str(), *this);
}

std::string BrowserHistory::key(long number) const {
    return prefix_ + std::to_string(number);
}

void BrowserHistory::save(long number) {
    const Chunk& c = chunks_.at(number);
    std::string text;
    for (std::size_t i = c.first; i < c.records.size(); ++i) {
        if (i != c.first) text.push_back(';');
        text += recordText(c.records[i], layout_);
    }
    store_.putItem(key(number), std::move(text));
}

// Drops from the lowest chunk until size_ fits. With a cap of 500 and chunks 0 to 3 holding 200,
// 200, 200 and 150, chunk 0 goes whole and its item is removed, then chunk 1 loses 50 and is saved
// once at the end.
void BrowserHistory::trimToCap() {
    std::optional<long> trimmed;
    while (size_ > cap_ && !chunks_.empty()) {
        auto oldest = chunks_.begin();
        const std::size_t drop = std::min(oldest->second.count(), size_ - cap_);
        oldest->second.first += drop;
        size_ -= drop;
        trimmed = oldest->first;
        if (oldest->second.count() == 0) {
            store_.putItem(key(oldest->first), std::nullopt);
            if (own_ == oldest->first) own_.reset();
            chunks_.erase(oldest);
            trimmed.reset();
        }
    }
    if (trimmed) save(*trimmed);
}

void BrowserHistory::record(const eng::Record& r) {
    if (!ready_) return;
    if (chunks_.empty()) store_.putItem(prefix_ + "layout", std::to_string(kLayout));
    if (!own_ || chunks_.at(*own_).records.size() >= kChunk) {
        own_ = newNumber();
        highest_ = *own_;
        chunks_[*own_] = Chunk{};
    }
    chunks_.at(*own_).records.push_back(r);
    ++size_;
    save(*own_);
    trimToCap();
}

void BrowserHistory::changedElsewhere(const std::string& key, const std::optional<std::string>& item) {
    if (!ready_) return;
    const std::string name = key.substr(prefix_.size());
    if (name == "layout") {
        long long layout = 0;
        if (item && (!readNumber(*item, layout) || layout != kLayout)) {
            eng::logLine("History: another tab stored records of layout \"" + *item + "\", which this game does not "
                         "know; no record is kept from now on this session");
            ready_ = false;
        }
        return;
    }
    const auto number = chunkNumber(name);
    if (!number) return;
    highest_ = std::max(highest_, *number);
    auto mine = chunks_.find(*number);
    std::optional<Chunk> theirs;
    if (item) {
        theirs = parse(name, *item);
        if (!theirs) return;
    }
    if (own_ == *number && mine != chunks_.end()) {
        Chunk& c = mine->second;
        // Another tab let the oldest of this page's records go (past the
        // cap, or the parents' forget): this page keeps only what is left.
        const std::size_t left = theirs ? theirs->records.size() : 0;
        const bool trimmed = left <= c.count() &&
                             std::equal(c.records.end() - static_cast<long>(left), c.records.end(),
                                        theirs ? theirs->records.begin() : c.records.end());
        if (trimmed) {
            size_ -= c.count() - left;
            c.first = c.records.size() - left;
            if (left == 0) {
                chunks_.erase(mine);
                own_.reset();
            }
            return;
        }
        // Another tab opened the same number at the same time: its records
        // stay there, this page's move to a number of their own.
        Chunk moved = std::move(c);
        chunks_.erase(mine);
        own_ = newNumber();
        highest_ = *own_;
        chunks_.emplace(*own_, std::move(moved));
        save(*own_);
        mine = chunks_.end();
    }
    if (mine != chunks_.end()) {
        size_ -= mine->second.count();
        chunks_.erase(mine);
    }
    if (theirs) {
        size_ += theirs->count();
        chunks_.emplace(*number, std::move(*theirs));
    }
}

std::vector<eng::Record> BrowserHistory::all() const {
    std::vector<eng::Record> out;
    out.reserve(size_);
    for (const auto& [number, c] : chunks_)
        out.insert(out.end(), c.records.begin() + static_cast<long>(c.first), c.records.end());
    return out;
}

// Removes the chunks held in memory, so items that did not read stay stored. highest_ is kept, and
// the next answer opens a chunk with a fresh number.
void BrowserHistory::forget() {
    if (!ready_) return;
    for (const auto& [number, c] : chunks_) store_.putItem(key(number), std::nullopt);
    chunks_.clear();
    own_.reset();
    size_ = 0;
}

}  // namespace web
