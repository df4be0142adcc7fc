#pragma once
// What the engine's own source files share: the record of a running sequence
// and the rounding allowance of its clocks. Not part of the engine's interface.

#include <cstdint>

#include "eng/engine.hpp"

namespace eng {

struct Engine::SeqEntry {
    Behaviour* owner;
    Sequence seq;
    WaitKind wait = WaitKind::None;
    double deadline = 0;
    std::uint64_t suspendedFrame = 0;
    std::uint64_t suspendedFixed = 0;
    bool running = false;
    bool killed = false;
};

// Waits compare clocks that are sums of frame steps; allow for rounding so a
// 1.5 s wait at 60 frames a second ends on the 90th frame, not the 91st.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace eng
