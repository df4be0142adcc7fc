#pragma once
// The game's sounds, kept as synthesizer recipes: button click, weapon throws,
// hit, miss, the three star chimes and the two music loops. The audio back end
// renders them once at load time.

#include "eng/synth.hpp"

#include <span>
#include <string_view>

namespace scenes {

// The recipe of a named sound, or nullptr for a name the bank does not have.
const eng::SoundRecipe* findSound(std::string_view name);

// Every name findSound knows, effects first, then the music loops.
std::span<const std::string_view> soundNames();

}  // namespace scenes
