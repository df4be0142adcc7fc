#pragma once
// How a parent wants the battle to play for their child, kept in the store:
// the calm pace ("polako" 1: the zombies wait while a question waits for its
// answer) and less motion ("mirnaSlika" 1: no flashing frame after a wrong
// answer, no hit bursts, no sparkles). Anything but 1, or no key, is the game
// as it always played.

#include "eng/prefs.hpp"
#include "state/keys.hpp"

namespace state {

inline bool calmPace(const eng::Prefs& p) { return p.getInt(keys::polako) == 1; }
inline bool lessMotion(const eng::Prefs& p) { return p.getInt(keys::mirnaSlika) == 1; }

}  // namespace state
