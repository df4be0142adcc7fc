/*
 * Reads are answered from mirror_, while writes change mirror_ and gather in pending_ until commit
 * sends them to the page as one step. A commit follows the close of the outermost write bracket,
 * or comes at once when no bracket is open. takeInOtherTabs runs when a step opens and again
 * inside commit, and compares what the page reports with seen_, the items as this tab last knew
 * them. Changes under the preferences' prefix go into mirror_, others to the listeners whose
 * prefix matches.
 */
#include "web/browser_prefs.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "eng/log.hpp"
#include "web/page_bridge.hpp"

namespace web {

namespace {

// The page sends the items percent-encoded, a tab between key and value and
// a newline after each.
std::string percentDecoded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must be there and be hex; otherwise the percent sign is kept as plain text
        // and decoding goes on after it.
        if (s[i] == '%' && i + 2 < s.size()) {
            char hex[3] = {s[i + 1], s[i + 2], 0};
            char* end = nullptr;
            long v = std::strtol(hex, &end, 16);
            if (end == hex + 2) {
                out.push_back(static_cast<char>(v));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

void percentEncode(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : s) {
        // Tab and newline separate the fields and items of a step, so they must not appear raw in
        // a key or value; the percent sign is encoded so that decoding is unambiguous. Bytes from
        // 0x80 up pass unchanged, which keeps UTF-8 text whole.
        if (c == '%' || c == '\t' || c == '\n' || c == '\r' || c < 0x20) {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
}

}  // namespace

// "i:42" gives the integer 42 and "s:" an empty text. "i:3000000000" passes the length limit but
// not the 32-bit range, so it gives nothing, as does "i:4x", where the digits end early.
std::optional<eng::PrefValue> parseStoredItem(std::string_view item) {
    if (item.size() < 2 || item[1] != ':') return std::nullopt;
    std::string_view body = item.substr(2);
    if (item[0] == 's') return eng::PrefValue(std::string(body));
    if (item[0] != 'i' || body.empty() || body.size() > 12) return std::nullopt;
    std::string digits(body);
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(digits.c_str(), &end, 10);
    if (errno != 0 || end != digits.c_str() + digits.size() || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return eng::PrefValue(static_cast<std::int32_t>(v));
}

std::string storedItem(const eng::PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return "i:" + std::to_string(*i);
    return "s:" + std::get<std::string>(value);
}

std::vector<std::pair<std::string, std::string>> storedItems(const char* prefix) {
    // The text belongs to the caller and is freed once copied; null counts as no items.
    char* raw = sumsiege_store_all(prefix);
    std::string all = raw ? raw : "";
    std::free(raw);
    std::vector<std::pair<std::string, std::string>> items;
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t nl = all.find('\n', pos);
        if (nl == std::string::npos) nl = all.size();
        std::string_view line(all.data() + pos, nl - pos);
        pos = nl + 1;
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        items.emplace_back(percentDecoded(line.substr(0, tab)), percentDecoded(line.substr(tab + 1)));
    }
    return items;
}

std::vector<std::pair<std::string, std::string>> BrowserPrefs::read(const char* prefix) {
    auto items = storedItems(prefix);
    // Items that do not read as values are noted too, so a later report of the same text is not
    // taken for a change.
    for (const auto& [name, item] : items) seen_[prefix + name] = item;
    return items;
}

void BrowserPrefs::stopListening(Listener& l) {
    // Goes by the listener's address, so it removes each prefix the listener was registered under
    // and does nothing if there is none.
    std::erase_if(listeners_, [&](const auto& p) { return p.second == &l; });
}

BrowserPrefs::BrowserPrefs() {
    for (const auto& [key, item] : read(kPrefix)) {
        auto value = parseStoredItem(item);
        if (!value) {
            eng::logLine("Store: the item for \"" + key + "\" is not a stored value; it is left as it is and reads as missing");
            continue;
        }
        if (const auto* i = std::get_if<std::int32_t>(&*value)) mirror_.setInt(key, *i);
        else mirror_.setString(key, std::get<std::string>(*value));
    }
}

void BrowserPrefs::putItem(const std::string& key, std::optional<std::string> value) {
    // A later write to the same key in a step replaces the earlier one, and an empty optional
    // stands for removal. While a commit is taking in other tabs' changes, a listener's write only
    // waits here and leaves with that commit.
    pending_[key] = std::move(value);
    if (depth_ == 0 && !committing_) commit();
}

void BrowserPrefs::beginWrites() {
    // A step starts from the latest store.
    if (depth_++ == 0) takeInOtherTabs();
}

void BrowserPrefs::endWrites() {
    // Only the last of nested brackets commits; an end without a begin is ignored, so depth_
    // cannot go below zero.
    if (depth_ > 0 && --depth_ == 0 && !pending_.empty()) commit();
}

void BrowserPrefs::takeInOtherTabs() {
    char* raw = sumsiege_store_changes();
    if (!raw) return;
    const std::string text = raw;
    std::free(raw);
    if (text.rfind("*\n", 0) == 0) {
        // Anything may have changed: every item of each part of the store
        // against what this tab last saw.
        std::vector<std::string> prefixes{kPrefix};
        for (const auto& [prefix, l] : listeners_) prefixes.push_back(prefix);
        // storedItems is used here and not read, because read would update seen_ first and the
        // comparison would then find no change.
        for (const std::string& prefix : prefixes) {
            std::map<std::string, std::string> now;
            for (auto& [name, item] : storedItems(prefix.c_str())) now.emplace(prefix + name, std::move(item));
            std::vector<std::string> gone;
            // seen_ is sorted, so the keys of one prefix lie together. The missing ones are
            // collected first because changedElsewhere erases from seen_, which would invalidate
            // this iterator.
            for (auto it = seen_.lower_bound(prefix); it != seen_.end() && it->first.rfind(prefix, 0) == 0; ++it)
                if (!now.count(it->first)) gone.push_back(it->first);
            for (const std::string& key : gone) changedElsewhere(key, std::nullopt);
            for (const auto& [key, item] : now) changedElsewhere(key, item);
        }
        return;
    }
    // Each line is "s", key and value, or "r" and key, separated by tabs. Lines of another form
    // are passed over.
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        const std::string_view line(text.data() + pos, nl - pos);
        pos = nl + 1;
        if (line.size() < 3 || line[1] != '\t') continue;
        const std::string_view rest = line.substr(2);
        const std::size_t tab = rest.find('\t');
        const std::string key = percentDecoded(rest.substr(0, tab));
        if (line[0] == 'r') changedElsewhere(key, std::nullopt);
        else if (line[0] == 's' && tab != std::string_view::npos) changedElsewhere(key, percentDecoded(rest.substr(tab + 1)));
    }
}

void BrowserPrefs::changedElsewhere(const std::string& key, const std::optional<std::string>& item) {
    const auto seen = seen_.find(key);
    if (seen == seen_.end() ? !item : (item && *item == seen->second)) return;  // as this tab left it
    // Noted before anything is passed on, so the same report coming again stops at the check
    // above.
    if (item) seen_[key] = *item;
    else seen_.erase(seen);
    if (key.rfind(kPrefix, 0) != 0) {
        for (const auto& [prefix, l] : listeners_)
            if (key.rfind(prefix, 0) == 0) l->changedElsewhere(key, item);
        return;
    }
    // A value removed elsewhere (the site's data cleared) stays in this
    // tab's memory, which stores it again with its next write.
    if (!item) return;
    const std::string name = key.substr(std::string_view(kPrefix).size());
    auto value = parseStoredItem(*item);
    if (!value) {
        eng::logLine("Store: the item for \"" + name + "\" is not a stored value; it is left as it is and reads as missing");
        return;
    }
    const auto* i = std::get_if<std::int32_t>(&*value);
    // The highest value is kept even when this step has its own write of the key, since commit
    // compares that write with it. Until keepRising has set the rule, nothing is recorded here.
    if (i && onlyRises_ && onlyRises_(name)) {
        auto [it, added] = othersHighest_.emplace(name, *i);
        if (!added) it->second = std::max(it->second, *i);
    }
    // This step's own write of the key, should it have one, is the later.
    if (pending_.count(key)) return;
    if (i) mirror_.setInt(name, *i);
    else mirror_.setString(name, std::get<std::string>(*value));
}

void BrowserPrefs::commit() {
    // What other tabs stored during the step, up to this moment.
    committing_ = true;
    // Listeners called from here may use putItem; committing_ keeps that from starting a second
    // commit inside this one, and what they add is sent by the loop below.
    takeInOtherTabs();
    committing_ = false;
    // One line an item: "s" (set), "g" (set a value that only grows) or "r"
    // (remove), the key and the value, tab-separated, key and value
    // percent-encoded.
    std::string step;
    for (auto& [key, value] : pending_) {
        bool grows = false;
        if (value && key.rfind(kPrefix, 0) == 0 && onlyRises_) {
            const std::string name = key.substr(std::string_view(kPrefix).size());
            grows = onlyRises_(name);
            const auto highest = othersHighest_.find(name);
            const auto v = grows ? parseStoredItem(*value) : std::nullopt;
            const auto* i = v ? std::get_if<std::int32_t>(&*v) : nullptr;
            // If this tab is about to store 3 and another tab has stored 7, the step carries 7 and
            // mirror_ is raised to match. `value` refers into pending_, so seen_ later receives
            // the 7 as well.
            if (i && highest != othersHighest_.end() && *i < highest->second) {
                value = storedItem(highest->second);
                mirror_.setInt(name, highest->second);
            }
        }
        // A removal still gets the tab after its key, with an empty value field behind it.
        step += !value ? "r\t" : grows ? "g\t" : "s\t";
        percentEncode(step, key);
        step.push_back('\t');
        if (value) percentEncode(step, *value);
        step.push_back('\n');
    }
    // The step is taken out before the page is called, and clear gives the moved-from map a
    // definite empty state. If the page refuses, these writes are not queued again; mirror_ still
    // has the preference values.
    auto written = std::move(pending_);
    pending_.clear();
    if (sumsiege_store_commit(step.c_str()) == 0) {
        // seen_ follows only after the page reports success with 0, so it does not claim items
        // that were never stored.
        for (auto& [key, value] : written) {
            if (value) seen_[key] = std::move(*value);
            else seen_.erase(key);
        }
        return;
    }
    // The notice appears once, but later steps are still offered to the page. refused_ is not
    // reset, so writable() stays false.
    if (!refused_) {
        refused_ = true;
        eng::logLine("Store: this browser does not let the game save; progress is kept only until the page closes");
        sumsiege_store_unwritable("the browser refused to save");
    }
}

void BrowserPrefs::setInt(std::string_view key, std::int32_t value) {
    // mirror_ has to change before putItem, which may commit at once and raise the value to
    // another tab's higher one; set afterwards, the lower value would hide it.
    mirror_.setInt(key, value);
    putItem(std::string(kPrefix) + std::string(key), storedItem(value));
}

void BrowserPrefs::erase(std::string_view key) {
    // A key missing from mirror_ causes no write, so a stored item that did not read as a value is
    // not removed by this.
    if (!mirror_.hasKey(key)) return;
    mirror_.erase(key);
    putItem(std::string(kPrefix) + std::string(key), std::nullopt);
}

void BrowserPrefs::setString(std::string_view key, std::string_view value) {
    mirror_.setString(key, value);
    putItem(std::string(kPrefix) + std::string(key), storedItem(std::string(value)));
}

}  // namespace web
