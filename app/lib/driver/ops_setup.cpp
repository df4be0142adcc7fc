// Setting the game up: the device and the random draws (config), the store
// (prefs), scenes (load, practice) and the end of the session (quit).

#include <cstdint>
#include <optional>
#include <vector>

#include "driver/ops.hpp"
#include "driver/request.hpp"
#include "practice/practice_battle.hpp"
#include "practice/practice_run.hpp"

namespace app {

using nlohmann::json;

namespace {

// A stored value is an integer or a text. Another kind would need its own branch, since std::get
// throws when the variant holds something else.
json prefValue(const eng::PrefValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    return std::get<std::string>(v);
}

json config(OpContext& ctx, const json& req) {
    eng::Engine& engine = ctx.engine;
    // Everything is checked before anything changes.
    std::optional<std::uint64_t> seed;
    if (req.contains("seed")) {
        const json& sv = req["seed"];
        if (!sv.is_number_integer() || (!sv.is_number_unsigned() && sv.get<std::int64_t>() < 0))
            throw RequestError("\"seed\" must be an integer 0..18446744073709551615");
        seed = sv.get<std::uint64_t>();
    }
    int w = engine.screenWidth(), h = engine.screenHeight();
    if (req.contains("width")) w = static_cast<int>(integerIn(req["width"], "width", 1, 16384));
    if (req.contains("height")) h = static_cast<int>(integerIn(req["height"], "height", 1, 16384));
    std::optional<float> pixelRatio;
    if (req.contains("pixel_ratio")) {
        const json& r = req["pixel_ratio"];
        if (!r.is_number() || r.get<double>() < 0.5 || r.get<double>() > 8)
            throw RequestError("\"pixel_ratio\" must be a number 0.5..8");
        pixelRatio = r.get<float>();
    }
    if (req.contains("language") && !req["language"].is_string()) throw RequestError("\"language\" must be a string");
    if (req.contains("locale") && !req["locale"].is_null() && !req["locale"].is_string())
        throw RequestError("\"locale\" must be a string or null");
    // The wall clock stands still at a moment: {"unix_ms": N, "utc_offset": minutes}; null lets it run.
    std::optional<std::optional<eng::WallTime>> clock;
    if (req.contains("clock")) {
        const json& cv = req["clock"];
        if (cv.is_null()) {
            clock.emplace();
        } else {
            if (!cv.is_object()) throw RequestError("\"clock\" must be an object or null");
            onlyKnownKeys(cv, "\"clock\"", {"unix_ms", "utc_offset"});
            const json& ms = need(cv, "unix_ms");
            if (!ms.is_number_integer()) throw RequestError("\"unix_ms\" must be an integer");
            eng::WallTime t;
            t.unixMs = ms.get<std::int64_t>();
            if (cv.contains("utc_offset"))
                t.utcOffsetMinutes = static_cast<int>(integerIn(cv["utc_offset"], "utc_offset", -1440, 1440));
            clock.emplace(t);
        }
    }
    std::vector<int> draws;
    if (req.contains("draws")) {
        if (!req["draws"].is_array()) throw RequestError("\"draws\" must be an array");
        for (auto& d : req["draws"]) draws.push_back(integer(d, "draws"));
    }
    if (seed) engine.random().seed(*seed);
    if (req.contains("width") || req.contains("height")) engine.setScreenSize(w, h);
    if (pixelRatio) engine.setDevicePixelRatio(*pixelRatio);
    if (req.contains("language")) engine.device().systemLanguage = req["language"].get<std::string>();
    if (req.contains("locale")) {
        if (req["locale"].is_null())
            engine.device().localeCode.reset();
        else
            engine.device().localeCode = req["locale"].get<std::string>();
    }
    if (clock) engine.device().fixedTime = *clock;
    for (int d : draws) engine.random().queue(d);
    return json::object();
}

json prefs(OpContext& ctx, const json& req) {
    eng::Prefs& prefs = ctx.engine.prefs();
    // One step of the store: it reads what another copy of the game saved
    // first, and the keys set are saved together, at its end.
    eng::PrefsWriteGroup step(prefs);
    json reply = json::object();
    // Setting comes before reading, so a request with both "set" and "get" reads back the new
    // values.
    if (req.contains("set")) {
        if (!req["set"].is_object()) throw RequestError("\"set\" must be an object");
        for (auto& [k, v] : req["set"].items()) {
            if (v.is_number_integer()) {
                // Read into a wider type first, so that 2147483648 is refused instead of wrapping
                // when it is narrowed.
                auto n = v.get<long long>();
                if (n < INT32_MIN || n > INT32_MAX) throw RequestError("\"" + k + "\" is not a 32-bit integer");
                prefs.setInt(k, static_cast<std::int32_t>(n));
            } else if (v.is_string()) {
                prefs.setString(k, v.get<std::string>());
            } else {
                throw RequestError("\"" + k + "\" must be an integer or a string");
            }
        }
    }
    if (req.contains("get")) {
        if (!req["get"].is_array()) throw RequestError("\"get\" must be an array");
        json values = json::object();
        auto all = prefs.all();
        for (auto& k : req["get"]) {
            if (!k.is_string()) throw RequestError("keys must be strings");
            auto it = all.find(k.get<std::string>());
            // A key that isn't stored gives null, which tells it from a stored empty text.
            values[k.get<std::string>()] = it == all.end() ? json(nullptr) : prefValue(it->second);
        }
        reply["values"] = values;
    }
    // A dump replaces the "values" of a "get" in the same request. A "dump" that isn't a boolean
    // makes the JSON library throw, which Driver::handle answers as a bad request.
    if (req.value("dump", false)) {
        json values = json::object();
        for (auto& [k, v] : prefs.all()) values[k] = prefValue(v);
        reply["values"] = values;
    }
    return reply;
}

json load(OpContext& ctx, const json& req) {
    const int scene = integer(need(req, "scene"), "scene");
    // Checked before loading, so an unknown number leaves the present scene in place.
    if (!ctx.engine.hasScene(scene)) throw RequestError("there is no scene " + std::to_string(scene));
    ctx.engine.loadScene(scene);
    // Applies the load within this request instead of leaving it pending. One frame without input
    // follows, so the reply and the next request meet a scene that has already run a frame.
    ctx.engine.applyPendingLoad();
    ctx.frame({});
    return {{"scene", ctx.engine.sceneIndex()}};
}

// A practice session for the child playing, started as the menu's Practice
// button starts it.
json practiceOp(OpContext& ctx, const json&) {
    practice::startPractice(ctx.engine);
    ctx.engine.applyPendingLoad();
    ctx.frame({});
    json reply = {{"scene", ctx.engine.sceneIndex()}};
    const json now = practiceNow(ctx.engine);
    if (!now.is_null()) reply.update(now);
    return reply;
}

}  // namespace

json practiceNow(eng::Engine& engine) {
    eng::GameObject* o = engine.find("PracticeBattle");
    const auto* battle = o ? o->getBehaviour<practice::PracticeBattle>() : nullptr;
    if (!battle || !practice::practiceRequested() || !battle->run()) return nullptr;
    const practice::PracticeRun& run = *battle->run();
    return {{"phase", practice::phaseName(run.phase())}, {"operation", run.operation()}};
}

namespace {

json quit(OpContext& ctx, const json&) {
    // Sets the Driver's own flag through the reference. The reply to this request is still
    // written, and Driver::run stops before it reads another line.
    ctx.quit = true;
    return json::object();
}

const Op kSetup[] = {
    {"config", {"seed", "width", "height", "pixel_ratio", "language", "locale", "clock", "draws"}, config},
    {"prefs", {"set", "get", "dump"}, prefs},
    {"children", {"add", "use", "remove", "rename", "picture"}, childrenOp},
    {"load", {"scene", "dt"}, load},
    {"practice", {"dt"}, practiceOp},
    {"quit", {}, quit},
};

}  // namespace

std::span<const Op> setupOps() { return kSetup; }

}  // namespace app
