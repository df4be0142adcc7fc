#include "web/browser_prefs.hpp"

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

BrowserPrefs::BrowserPrefs() {
    for (const auto& [key, item] : storedItems(kPrefix)) {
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
    pending_[key] = std::move(value);
    if (depth_ == 0) commit();
}

void BrowserPrefs::endWrites() {
    if (depth_ > 0 && --depth_ == 0 && !pending_.empty()) commit();
}

void BrowserPrefs::commit() {
    // One line an item: "s" (set) or "r" (remove), the key and the value,
    // tab-separated, key and value percent-encoded.
    std::string step;
    for (const auto& [key, value] : pending_) {
        step += value ? "s\t" : "r\t";
        percentEncode(step, key);
        step.push_back('\t');
        if (value) percentEncode(step, *value);
        step.push_back('\n');
    }
    pending_.clear();
    if (sumsiege_store_commit(step.c_str()) == 0) return;
    if (!refused_) {
        refused_ = true;
        eng::logLine("Store: this browser does not let the game save; progress is kept only until the page closes");
        sumsiege_store_unwritable("the browser refused to save");
    }
}

void BrowserPrefs::setInt(std::string_view key, std::int32_t value) {
    mirror_.setInt(key, value);
    putItem(std::string(kPrefix) + std::string(key), storedItem(value));
}

void BrowserPrefs::erase(std::string_view key) {
    if (!mirror_.hasKey(key)) return;
    mirror_.erase(key);
    putItem(std::string(kPrefix) + std::string(key), std::nullopt);
}

void BrowserPrefs::setString(std::string_view key, std::string_view value) {
    mirror_.setString(key, value);
    putItem(std::string(kPrefix) + std::string(key), storedItem(std::string(value)));
}

}  // namespace web
