#include "driver/request.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace app {

using nlohmann::json;

std::size_t nestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// The result is a reference into `req`, so `req` must outlive it. A `req` that is not an object
// contains no key and gets the same message; a key holding null counts as present.
const json& need(const json& req, const char* key) {
    if (!req.contains(key)) throw RequestError(std::string("missing \"") + key + "\"");
    return req.at(key);
}

double number(const json& v, const char* what) {
    if (!v.is_number()) throw RequestError(std::string("\"") + what + "\" must be a number");
    return v.get<double>();
}

long long integerIn(const json& v, const char* what, long long min, long long max) {
    if (!v.is_number_integer()) throw RequestError(std::string("\"") + what + "\" must be an integer");
    // The parser stores non-negative integers as unsigned. 9223372036854775808 read as signed
    // would turn negative, so such a value is compared with `max` as unsigned.
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                                             : v.get<std::int64_t>() >= min && v.get<std::int64_t>() <= max;
    if (!fits)
        throw RequestError(std::string("\"") + what + "\" = " + v.dump() + " is outside " + std::to_string(min) +
                           ".." + std::to_string(max));
    return v.is_number_unsigned() ? static_cast<long long>(v.get<std::uint64_t>()) : v.get<std::int64_t>();
}

// These bounds make the narrowing cast lossless: 2147483648 throws, where a bare cast would give
// -2147483648.
int integer(const json& v, const char* what) { return static_cast<int>(integerIn(v, what, INT32_MIN, INT32_MAX)); }

std::string text(const json& v, const char* what) {
    if (!v.is_string()) throw RequestError(std::string("\"") + what + "\" must be a string");
    return v.get<std::string>();
}

// The first unknown key ends the check. An empty `known` refuses every key and gives the message
// its "takes no arguments" ending.
void onlyKnownKeys(const json& obj, std::string_view where, const std::vector<std::string_view>& known) {
    for (const auto& [key, value] : obj.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "\"" : ", \"") + std::string(k) + "\"";
        throw RequestError(std::string(where) + " does not know \"" + key + "\"" +
                           (list.empty() ? std::string(" (it takes no arguments)") : " (it knows " + list + ")"));
    }
}

eng::Key keyNamed(const json& v) {
    if (!v.is_string()) throw RequestError("a key must be a string");
    static constexpr std::pair<std::string_view, eng::Key> kNames[] = {
        {"escape", eng::Key::Escape}, {"back", eng::Key::Escape}, {"w", eng::Key::W},
        {"1", eng::Key::Digit1},      {"2", eng::Key::Digit2},    {"3", eng::Key::Digit3},
        {"left", eng::Key::Left},     {"right", eng::Key::Right}, {"up", eng::Key::Up},
        {"down", eng::Key::Down},     {"tab", eng::Key::Tab},     {"shift+tab", eng::Key::BackTab},
        {"enter", eng::Key::Enter},   {"space", eng::Key::Space}, {"f11", eng::Key::F11},
        {"backspace", eng::Key::Backspace},
    };
    std::string k = v.get<std::string>();
    for (const auto& [name, key] : kNames)
        if (k == name) return key;
    // The digits of the top row, "0".."9", and of the number pad, "kp0".."kp9",
    // which type the same numbers.
    const std::string_view digit = k.rfind("kp", 0) == 0 ? std::string_view(k).substr(2) : std::string_view(k);
    if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') return eng::digitKey(digit[0] - '0');
    throw RequestError("unknown key \"" + k + "\"");
}

eng::TouchPhase phaseNamed(const json& v) {
    const std::string p = text(v, "phase");
    if (p == "began") return eng::TouchPhase::Began;
    if (p == "moved") return eng::TouchPhase::Moved;
    if (p == "stationary") return eng::TouchPhase::Stationary;
    if (p == "ended") return eng::TouchPhase::Ended;
    if (p == "cancelled" || p == "canceled") return eng::TouchPhase::Canceled;
    throw RequestError("unknown touch phase \"" + p + "\"");
}

}  // namespace app
