#include "web/browser_prefs.hpp"

#include <algorithm>
#include <cstdlib>

#include "eng/log.hpp"
#include "web/page_bridge.hpp"
#include "web/store_text.hpp"

namespace web {

std::vector<std::pair<std::string, std::string>> storedItems(const char* prefix) {
    char* raw = sumsiege_store_all(prefix);
    const std::string all = raw ? raw : "";
    std::free(raw);
    return itemLines(all);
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

BrowserPrefs::BrowserPrefs(RisingKeys rising) : onlyRises_(std::move(rising)) {
    finishUnfinishedSteps();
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
        for (const std::string& prefix : prefixes) {
            std::map<std::string, std::string> now;
            for (auto& [name, item] : storedItems(prefix.c_str())) now.emplace(prefix + name, std::move(item));
            std::vector<std::string> gone;
            for (auto it = seen_.lower_bound(prefix); it != seen_.end() && it->first.rfind(prefix, 0) == 0; ++it)
                if (!now.count(it->first)) gone.push_back(it->first);
            for (const std::string& key : gone) changedElsewhere(key, std::nullopt);
            for (const auto& [key, item] : now) changedElsewhere(key, item);
        }
        return;
    }
    for (std::string_view line : lines(text)) {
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
    if (i) {
        const auto highest = othersHighest_.find(name);
        if (raises(name, *i, highest == othersHighest_.end() ? std::nullopt : std::optional(highest->second)))
            othersHighest_[name] = *i;
    }
    // This step's own write of the key, should it have one, is the later.
    if (pending_.count(key)) return;
    if (i) mirror_.setInt(name, *i);
    else mirror_.setString(name, std::get<std::string>(*value));
}

bool BrowserPrefs::raises(std::string_view name, std::int32_t value, std::optional<std::int32_t> over) const {
    return onlyRises_ && onlyRises_(name) && (!over || value > *over);
}

void BrowserPrefs::commit() {
    // What other tabs stored during the step, up to this moment.
    committing_ = true;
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
            if (i && highest != othersHighest_.end() && raises(name, highest->second, *i)) {
                value = storedItem(highest->second);
                mirror_.setInt(name, highest->second);
            }
        }
        step += !value ? "r\t" : grows ? "g\t" : "s\t";
        percentEncode(step, key);
        step.push_back('\t');
        if (value) percentEncode(step, *value);
        step.push_back('\n');
    }
    auto written = std::move(pending_);
    pending_.clear();
    if (sumsiege_store_commit(step.c_str()) == 0) {
        for (auto& [key, value] : written) {
            if (value) seen_[key] = std::move(*value);
            else seen_.erase(key);
        }
        return;
    }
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
