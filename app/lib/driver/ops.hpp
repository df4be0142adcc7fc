#pragma once
// The driver's operations: one table entry per "op", with the argument keys
// it knows and the function that runs it. They come in three groups: setting
// the game up (config, prefs, load, quit), playing (step, frame, tap, key,
// message) and looking at it (find, state, history, log, rng, overlay,
// screenshot, speech).

#include <vector>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string_view>

#include "children/child_prefs.hpp"
#include "driver/driver.hpp"

namespace app {

// What an operation works on, for one request.
struct OpContext {
    eng::Engine& engine;
    const Driver::Screenshot& screenshot;
    bool& quit;
    // The frame step of this request ("dt"), seconds.
    double dt;
    // The children on the device (null: a plain store, one child).
    children::ChildPrefs* childList;

    // Runs one frame with this input.
    void frame(const eng::InputState& input, std::optional<bool> applicationPause = {});
    // The screen point a request aims at: {"object": name} (its collider's
    // centre, else its position) or {"x", "y"}.
    eng::Vec2 pointOf(const nlohmann::json& req);
};

struct Op {
    std::string_view name;
    // Every key the request may hold besides "op".
    std::vector<std::string_view> keys;
    // Returns the reply's fields; "ok" is added by the caller.
    nlohmann::json (*run)(OpContext& ctx, const nlohmann::json& req);
};

std::span<const Op> setupOps();
// The list of children ({"op":"children"} and its changes).
nlohmann::json childrenOp(OpContext& ctx, const nlohmann::json& req);
// What the practice session playing now does, {"phase", "operation"}; null
// when the battle plays no practice session.
nlohmann::json practiceNow(eng::Engine& engine);
std::span<const Op> playOps();
std::span<const Op> lookingOps();

}  // namespace app
