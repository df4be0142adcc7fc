#include "state/keys.hpp"

#include <charconv>
#include <optional>

namespace state::keys {

namespace {
// `digits` is a decimal number from `low` to `high` without leading zeros.
bool numberIn(std::string_view digits, int low, int high) {
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return !digits.empty() && digits[0] != '0' && ec == std::errc() && end == digits.data() + digits.size() &&
           n >= low && n <= high;
}
constexpr int kDifficulties = 3;
constexpr int kLevels = 30;
}  // namespace

std::string nivoKey(int difficulty) { return "nivo" + std::to_string(difficulty); }

std::string omogucenKey(int difficulty) { return "omogucen" + std::to_string(difficulty); }

std::string zvezdicaKey(int difficulty, int level) {
    return "zvezdica" + std::to_string(difficulty) + std::to_string(level);
}

std::string highKey(int level) { return "high" + std::to_string(level); }

bool onlyGrows(std::string_view key) {
    auto rest = [&](std::string_view prefix) -> std::optional<std::string_view> {
        if (key.substr(0, prefix.size()) != prefix) return std::nullopt;
        return key.substr(prefix.size());
    };
    if (auto d = rest("omogucen")) return numberIn(*d, 1, kDifficulties);
    if (auto l = rest("high")) return numberIn(*l, 1, kLevels);
    if (auto dl = rest("zvezdica")) return dl->size() >= 2 && numberIn(dl->substr(0, 1), 1, kDifficulties) &&
                                           numberIn(dl->substr(1), 1, kLevels);
    return false;
}

}  // namespace state::keys
