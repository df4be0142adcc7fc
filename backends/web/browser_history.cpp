#include "web/browser_history.hpp"

#include <algorithm>
#include <charconv>
#include <map>

#include "eng/log.hpp"

namespace web {

namespace {

void appendNumber(std::string& out, long long v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v, 36);
    out.append(buf, res.ptr);
}

bool readNumber(std::string_view s, long long& v) {
    if (s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, 36);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

}  // namespace

std::string recordText(const eng::Record& r) {
    std::string out;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (i) out.push_back(',');
        appendNumber(out, r[i]);
    }
    return out;
}

std::optional<eng::Record> parseRecord(std::string_view text) {
    constexpr std::size_t kFields = eng::kRecordFields;
    long long f[kFields];
    std::size_t n = 0;
    while (n < kFields) {
        const std::size_t comma = text.find(',');
        if (!readNumber(text.substr(0, comma), f[n++])) return std::nullopt;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (n != kFields || text.find(',') != std::string_view::npos) return std::nullopt;
    for (std::size_t i = 1; i < kFields; ++i)
        if (f[i] < -100000000 || f[i] > 100000000) return std::nullopt;
    eng::Record r;
    for (std::size_t i = 0; i < kFields; ++i) r[i] = f[i];
    return r;
}

BrowserHistory::BrowserHistory(BrowserPrefs& store, std::size_t cap, eng::RecordCheck check)
    : store_(store), cap_(std::max<std::size_t>(cap, 1)), check_(check) {
    std::map<long, Chunk> byNumber;
    for (const auto& [name, item] : storedItems(kPrefix)) {
        if (name == "layout") {
            long long layout = 0;
            if (!readNumber(item, layout) || layout != kLayout) {
                eng::logLine("History: the stored answers are of layout \"" + item + "\", which this game does not know; "
                             "they are left as they are and no answer is kept this session");
                ready_ = false;
            }
            continue;
        }
        long number = 0;
        const auto res = std::from_chars(name.data(), name.data() + name.size(), number);
        if (name.empty() || res.ec != std::errc() || res.ptr != name.data() + name.size() || number < 0) {
            eng::logLine("History: the item \"" + std::string(kPrefix) + name + "\" is not one of the game's; it is left alone");
            continue;
        }
        Chunk c{number, {}, 0};
        bool bad = false;
        std::string_view rest = item;
        while (!rest.empty() && !bad) {
            const std::size_t semi = rest.find(';');
            auto a = parseRecord(rest.substr(0, semi));
            if (a && (!check_ || check_(*a))) c.answers.push_back(*a);
            else bad = true;
            rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
        }
        if (bad || c.answers.empty()) {
            eng::logLine("History: the stored answers \"" + std::string(kPrefix) + name +
                         "\" do not read; they are left as they are and not shown");
            continue;
        }
        byNumber.emplace(c.number, std::move(c));
    }
    if (!ready_) return;
    for (auto& [number, c] : byNumber) {
        size_ += c.count();
        chunks_.push_back(std::move(c));
    }
    // A lower cap than the answers stored (a store from a build that kept more).
    bool trimmed = false;
    while (size_ > cap_) {
        Chunk& oldest = chunks_.front();
        const std::size_t drop = std::min(oldest.count(), size_ - cap_);
        oldest.first += drop;
        size_ -= drop;
        trimmed = true;
        if (oldest.count() == 0) {
            store_.putItem(key(oldest.number), std::nullopt);
            chunks_.pop_front();
        }
    }
    if (trimmed && !chunks_.empty()) save(chunks_.front());
}

std::string BrowserHistory::key(long number) const {
    return kPrefix + std::to_string(number);
}

void BrowserHistory::save(const Chunk& c) {
    std::string text;
    for (std::size_t i = c.first; i < c.answers.size(); ++i) {
        if (i != c.first) text.push_back(';');
        text += recordText(c.answers[i]);
    }
    store_.putItem(key(c.number), std::move(text));
}

void BrowserHistory::record(const eng::Record& r) {
    if (!ready_) return;
    if (chunks_.empty()) store_.putItem(std::string(kPrefix) + "layout", std::to_string(kLayout));
    if (chunks_.empty() || chunks_.back().answers.size() >= kChunk)
        chunks_.push_back({chunks_.empty() ? 0 : chunks_.back().number + 1, {}, 0});
    chunks_.back().answers.push_back(r);
    ++size_;
    save(chunks_.back());
    if (size_ <= cap_) return;
    Chunk& oldest = chunks_.front();
    ++oldest.first;
    --size_;
    if (oldest.count() == 0) {
        store_.putItem(key(oldest.number), std::nullopt);
        chunks_.pop_front();
    } else {
        save(oldest);
    }
}

std::vector<eng::Record> BrowserHistory::all() const {
    std::vector<eng::Record> out;
    out.reserve(size_);
    for (const Chunk& c : chunks_) out.insert(out.end(), c.answers.begin() + static_cast<long>(c.first), c.answers.end());
    return out;
}

void BrowserHistory::forget() {
    if (!ready_) return;
    for (const Chunk& c : chunks_) store_.putItem(key(c.number), std::nullopt);
    chunks_.clear();
    size_ = 0;
}

}  // namespace web
