/*
 * Gives the current time as Unix milliseconds with the local UTC offset in minutes, unless
 * fixedTime is set and replaces both.
 */
#include <chrono>
#include <ctime>

#include "eng/device.hpp"

namespace eng {

WallTime Device::now() const {
    if (fixedTime) return *fixedTime;
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    WallTime t;
    t.unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    const std::time_t secs = static_cast<std::time_t>(t.unixMs / 1000);
    std::tm local{};
    // tm_gmtoff counts seconds east of UTC, so 19800 becomes 330.
    if (localtime_r(&secs, &local)) t.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return t;
}

}  // namespace eng
