#pragma once
// The engine's clocks and a moment on the wall clock.

#include <cstdint>

namespace eng {

struct Time {
    double time = 0;          // scaled game time, seconds
    double unscaledTime = 0;  // seconds
    float deltaTime = 0;      // this frame's scaled step
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double fixedTime = 0;  // scaled time of the last fixed step
    static constexpr float kFixedStep = 0.02f;
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
};

// A moment on the wall clock, with the local clock's offset from UTC.
struct WallTime {
    std::int64_t unixMs = 0;
    int utcOffsetMinutes = 0;
};

}  // namespace eng
