#pragma once
// Turns scene objects into the driver's JSON view.

#include <nlohmann/json.hpp>

#include "eng/object.hpp"

namespace app {

nlohmann::json describeObject(eng::GameObject& obj);

}  // namespace app
