#include "web/store_text.hpp"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "web/browser_prefs.hpp"

namespace web {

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

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        out.push_back(text.substr(pos, nl - pos));
        pos = nl + 1;
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> itemLines(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> items;
    for (std::string_view line : lines(text)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        items.emplace_back(percentDecoded(line.substr(0, tab)), percentDecoded(line.substr(tab + 1)));
    }
    return items;
}

}  // namespace web
