#include "state/keys.hpp"

namespace state::keys {

std::string nivoKey(int difficulty) { return "nivo" + std::to_string(difficulty); }

std::string omogucenKey(int difficulty) { return "omogucen" + std::to_string(difficulty); }

std::string zvezdicaKey(int difficulty, int level) {
    return "zvezdica" + std::to_string(difficulty) + std::to_string(level);
}

std::string highKey(int level) { return "high" + std::to_string(level); }

}  // namespace state::keys
