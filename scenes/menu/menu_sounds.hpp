#pragma once
// The menu's sounds by their names in the sound bank, with the lengths of the
// rendered clips.

#include <string_view>

namespace scenes::menu::sounds {

inline constexpr std::string_view kClick = "click";
inline constexpr float kClickSeconds = 0.08f;
// Ten bars each: 120 and 116 beats a minute.
inline constexpr std::string_view kMusic1 = "music1";
inline constexpr float kMusic1Seconds = 20.0f;
inline constexpr std::string_view kMusic2 = "music2";
inline constexpr float kMusic2Seconds = 20.69f;

}  // namespace scenes::menu::sounds
