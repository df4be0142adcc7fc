/*
 * Composes numbered keys by plain concatenation, without checking the numbers, and recognises the
 * rising ones by prefix and digits.
 */
#include "state/keys.hpp"

namespace state::keys {

std::string nivoKey(int difficulty) { return "nivo" + std::to_string(difficulty); }

std::string omogucenKey(int difficulty) { return "omogucen" + std::to_string(difficulty); }

// No separator is written, so keys stay distinct only while difficulty is one digit: 1 with 15 and
// 11 with 5 would coincide.
std::string zvezdicaKey(int difficulty, int level) {
    return "zvezdica" + std::to_string(difficulty) + std::to_string(level);
}

std::string highKey(int level) { return "high" + std::to_string(level); }

bool onlyRises(std::string_view key) {
    for (std::string_view prefix : {"omogucen", "zvezdica", "high"}) {
        // At least one character must follow the prefix: "high" alone is passed over, "high7" goes
        // on to the digit check.
        if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) continue;
        const std::string_view number = key.substr(prefix.size());
        return number.find_first_not_of("0123456789") == std::string_view::npos;
    }
    return false;
}

}  // namespace state::keys
