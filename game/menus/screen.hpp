#pragma once
// The menu's screens show and hide the objects the scene set and look for the
// object under the pointer with the helpers every screen shares.

#include "screen_kit/objects.hpp"

namespace menus {

using screen_kit::hide;
using screen_kit::show;
using screen_kit::underPointer;

}  // namespace menus
