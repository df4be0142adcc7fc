#include "driver/driver.hpp"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>
#include <nlohmann/json.hpp>
#include <string>

#include "driver/object_view.hpp"
#include "eng/log.hpp"
#include "state/answers.hpp"

namespace app {

using nlohmann::json;

namespace {

struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

json ok(json j = json::object()) {
    j["ok"] = true;
    return j;
}

const json& need(const json& req, const char* key) {
    if (!req.contains(key)) throw RequestError(std::string("missing \"") + key + "\"");
    return req.at(key);
}

double number(const json& v, const char* what) {
    if (!v.is_number()) throw RequestError(std::string("\"") + what + "\" must be a number");
    return v.get<double>();
}

// An integer that must fit [min, max]; a number that would wrap is refused,
// never cut down to the field's width.
long long integerIn(const json& v, const char* what, long long min, long long max) {
    if (!v.is_number_integer()) throw RequestError(std::string("\"") + what + "\" must be an integer");
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                                             : v.get<std::int64_t>() >= min && v.get<std::int64_t>() <= max;
    if (!fits)
        throw RequestError(std::string("\"") + what + "\" = " + v.dump() + " is outside " + std::to_string(min) +
                           ".." + std::to_string(max));
    return v.is_number_unsigned() ? static_cast<long long>(v.get<std::uint64_t>()) : v.get<std::int64_t>();
}

int integer(const json& v, const char* what) {
    return static_cast<int>(integerIn(v, what, INT32_MIN, INT32_MAX));
}

// One request may run at most this much game time (at its frame step), so
// that no request holds the driver for long.
constexpr double kMaxStepSeconds = 600;

eng::Key keyNamed(const json& v) {
    if (!v.is_string()) throw RequestError("a key must be a string");
    static constexpr std::pair<std::string_view, eng::Key> kNames[] = {
        {"escape", eng::Key::Escape}, {"back", eng::Key::Escape}, {"w", eng::Key::W},
        {"1", eng::Key::Digit1},      {"2", eng::Key::Digit2},    {"3", eng::Key::Digit3},
        {"left", eng::Key::Left},     {"right", eng::Key::Right}, {"up", eng::Key::Up},
        {"down", eng::Key::Down},     {"tab", eng::Key::Tab},     {"shift+tab", eng::Key::BackTab},
        {"enter", eng::Key::Enter},   {"space", eng::Key::Space}, {"f11", eng::Key::F11},
    };
    std::string k = v.get<std::string>();
    for (const auto& [name, key] : kNames)
        if (k == name) return key;
    throw RequestError("unknown key \"" + k + "\"");
}

eng::TouchPhase phaseNamed(const std::string& p) {
    if (p == "began") return eng::TouchPhase::Began;
    if (p == "moved") return eng::TouchPhase::Moved;
    if (p == "stationary") return eng::TouchPhase::Stationary;
    if (p == "ended") return eng::TouchPhase::Ended;
    if (p == "cancelled" || p == "canceled") return eng::TouchPhase::Canceled;
    throw RequestError("unknown touch phase \"" + p + "\"");
}

json prefValue(const eng::PrefValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    return std::get<std::string>(v);
}

}  // namespace

Driver::Driver(eng::Engine& engine, Screenshot screenshot) : engine_(engine), screenshot_(std::move(screenshot)) {
    // A queued draw outside the range the game asks for would hand the game a
    // value it can never draw itself (and overflow its arithmetic).
    engine_.random().setRefuseOutOfRange(true);
}

std::string Driver::handle(const std::string& line) {
    json reply;
    try {
        json req;
        try {
            req = json::parse(line);
        } catch (const json::parse_error& e) {
            throw RequestError(std::string("bad JSON: ") + e.what());
        }
        if (!req.is_object()) throw RequestError("a request must be a JSON object");
        const json& opv = need(req, "op");
        if (!opv.is_string()) throw RequestError("\"op\" must be a string");
        const std::string op = opv.get<std::string>();

        auto frameWith = [&](const eng::InputState& in, double dt, std::optional<bool> pause = {}) {
            eng::FrameInput f;
            f.dt = dt;
            f.input = in;
            f.applicationPause = pause;
            engine_.frame(f);
        };
        double dt = 1.0 / 60.0;
        if (req.contains("dt")) {
            dt = number(req["dt"], "dt");
            if (!(dt > 0 && dt <= 1)) throw RequestError("\"dt\" must be in (0, 1]");
        }
        // The screen point of an object's collider centre (or its position).
        auto aimAt = [&](const json& nameV) {
            if (!nameV.is_string()) throw RequestError("\"object\" must be a string");
            std::string name = nameV.get<std::string>();
            eng::GameObject* o = engine_.find(name);
            if (!o) throw RequestError("no active object named \"" + name + "\"");
            eng::Vec3 p = o->position();
            if (auto* c = o->collider()) p = p + eng::mul(c->center, o->lossyScale());
            return engine_.worldToScreen(p);
        };
        auto pointOf = [&](const json& r) {
            if (r.contains("object")) return aimAt(r["object"]);
            return eng::Vec2{static_cast<float>(number(need(r, "x"), "x")),
                             static_cast<float>(number(need(r, "y"), "y"))};
        };

        if (op == "config") {
            // Everything is checked before anything changes.
            std::optional<std::uint64_t> seed;
            if (req.contains("seed")) {
                const json& sv = req["seed"];
                if (!sv.is_number_integer() || (!sv.is_number_unsigned() && sv.get<std::int64_t>() < 0))
                    throw RequestError("\"seed\" must be an integer 0..18446744073709551615");
                seed = sv.get<std::uint64_t>();
            }
            int w = engine_.screenWidth(), h = engine_.screenHeight();
            if (req.contains("width")) w = static_cast<int>(integerIn(req["width"], "width", 1, 16384));
            if (req.contains("height")) h = static_cast<int>(integerIn(req["height"], "height", 1, 16384));
            if (req.contains("language") && !req["language"].is_string())
                throw RequestError("\"language\" must be a string");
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
            if (seed) engine_.random().seed(*seed);
            if (req.contains("width") || req.contains("height")) engine_.setScreenSize(w, h);
            if (req.contains("language")) engine_.device().systemLanguage = req["language"].get<std::string>();
            if (req.contains("locale")) {
                if (req["locale"].is_null())
                    engine_.device().localeCode.reset();
                else
                    engine_.device().localeCode = req["locale"].get<std::string>();
            }
            if (clock) engine_.device().fixedTime = *clock;
            for (int d : draws) engine_.random().queue(d);
            reply = ok();
        } else if (op == "prefs") {
            auto& prefs = engine_.prefs();
            reply = ok();
            if (req.contains("set")) {
                if (!req["set"].is_object()) throw RequestError("\"set\" must be an object");
                // The keys of one request are saved together, at once.
                eng::PrefsWriteGroup together(prefs);
                for (auto& [k, v] : req["set"].items()) {
                    if (v.is_number_integer()) {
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
                    values[k.get<std::string>()] = it == all.end() ? json(nullptr) : prefValue(it->second);
                }
                reply["values"] = values;
            }
            if (req.value("dump", false)) {
                json values = json::object();
                for (auto& [k, v] : prefs.all()) values[k] = prefValue(v);
                reply["values"] = values;
            }
        } else if (op == "load") {
            int scene = integer(need(req, "scene"), "scene");
            if (!engine_.hasScene(scene)) throw RequestError("there is no scene " + std::to_string(scene));
            engine_.loadScene(scene);
            engine_.applyPendingLoad();
            frameWith({}, dt);
            reply = ok({{"scene", engine_.sceneIndex()}});
        } else if (op == "step") {
            const long maxFrames = static_cast<long>(kMaxStepSeconds / dt + 1e-6);
            long frames = 0;
            if (req.contains("frames")) {
                frames = static_cast<long>(integerIn(req["frames"], "frames", 0, INT32_MAX));
            } else if (req.contains("seconds")) {
                double s = number(req["seconds"], "seconds");
                if (!(s >= 0 && s <= kMaxStepSeconds))
                    throw RequestError("\"seconds\" must be 0..600 (ten minutes of game time at most)");
                frames = static_cast<long>(s / dt + 0.5);
            } else {
                throw RequestError("step needs \"frames\" or \"seconds\"");
            }
            if (frames > maxFrames)
                throw RequestError("\"frames\" = " + std::to_string(frames) + " is more than ten minutes of game time (" +
                                   std::to_string(maxFrames) + " frames at this frame step)");
            for (long i = 0; i < frames; ++i) frameWith({}, dt);
            reply = ok({{"frames", frames}});
        } else if (op == "frame") {
            eng::InputState in;
            if (req.contains("pointer")) {
                std::string p = need(req, "pointer").get<std::string>();
                in.pointer = pointOf(req);
                if (p == "down")
                    in.pointerDown = in.pointerHeld = true;
                else if (p == "held")
                    in.pointerHeld = true;
                else if (p == "up")
                    in.pointerUp = true;
                else
                    throw RequestError("\"pointer\" must be down, held or up");
            }
            if (req.contains("keys_up")) {
                if (!req["keys_up"].is_array()) throw RequestError("\"keys_up\" must be an array");
                for (auto& k : req["keys_up"]) in.keysUp.push_back(keyNamed(k));
            }
            if (req.contains("keys_down")) {
                if (!req["keys_down"].is_array()) throw RequestError("\"keys_down\" must be an array");
                for (auto& k : req["keys_down"]) in.keysDown.push_back(keyNamed(k));
            }
            if (req.contains("touch")) {
                const json& t = req["touch"];
                auto one = [&](const json& tj, int id) {
                    if (!tj.is_object()) throw RequestError("a touch must be an object");
                    eng::Touch touch;
                    touch.id = tj.contains("id") ? integer(tj["id"], "id") : id;
                    touch.phase = phaseNamed(need(tj, "phase").get<std::string>());
                    touch.position = pointOf(tj);
                    in.touches.push_back(touch);
                };
                if (t.is_array()) {
                    for (std::size_t i = 0; i < t.size(); ++i) one(t[i], static_cast<int>(i));
                } else {
                    one(t, 0);
                }
            }
            std::optional<bool> pause;
            if (req.contains("app_pause")) {
                if (!req["app_pause"].is_boolean()) throw RequestError("\"app_pause\" must be true or false");
                pause = req["app_pause"].get<bool>();
            }
            frameWith(in, dt, pause);
            reply = ok();
        } else if (op == "tap") {
            eng::InputState down;
            down.pointer = pointOf(req);
            down.pointerDown = down.pointerHeld = true;
            frameWith(down, dt);
            eng::InputState up;
            up.pointer = down.pointer;
            up.pointerUp = true;
            frameWith(up, dt);
            reply = ok({{"x", down.pointer.x}, {"y", down.pointer.y}});
        } else if (op == "key") {
            eng::Key k = keyNamed(need(req, "key"));
            eng::InputState down;  // the key goes down
            down.keysDown.push_back(k);
            frameWith(down, dt);
            eng::InputState up;
            up.keysUp.push_back(k);
            frameWith(up, dt);
            reply = ok();
        } else if (op == "find") {
            const json& n = need(req, "name");
            if (!n.is_string()) throw RequestError("\"name\" must be a string");
            json objects = json::array();
            if (auto* scene = engine_.currentScene())
                for (auto* o : scene->findAll(n.get<std::string>())) objects.push_back(describeObject(*o));
            reply = ok({{"objects", objects}});
        } else if (op == "message") {
            const json& n = need(req, "object");
            const json& m = need(req, "name");
            if (!n.is_string() || !m.is_string()) throw RequestError("\"object\" and \"name\" must be strings");
            eng::GameObject* target = engine_.find(n.get<std::string>());
            if (!target && engine_.currentScene()) {
                auto all = engine_.currentScene()->findAll(n.get<std::string>());
                if (!all.empty()) target = all.front();
            }
            if (!target) throw RequestError("no object named \"" + n.get<std::string>() + "\"");
            eng::MessageArg arg;
            if (req.contains("arg")) {
                const json& a = req["arg"];
                if (a.is_string())
                    arg = a.get<std::string>();
                else if (a.is_number_integer())
                    arg = integer(a, "arg");
                else if (a.is_array()) {
                    std::vector<int> v;
                    for (auto& x : a) v.push_back(integer(x, "arg"));
                    arg = v;
                } else if (!a.is_null()) {
                    throw RequestError("\"arg\" must be a text, an integer or an integer array");
                }
            }
            bool handled = engine_.send(target, m.get<std::string>(), arg);
            reply = ok({{"delivered", handled}});
        } else if (op == "state") {
            reply = ok({{"scene", engine_.sceneIndex()},
                        {"frame", engine_.time().frameCount},
                        {"time", engine_.time().time},
                        {"timeScale", engine_.timeScale()},
                        {"masterVolume", engine_.masterVolume()},
                        {"vibrations", engine_.device().vibrations},
                        {"screen", {engine_.screenWidth(), engine_.screenHeight()}},
                        {"queuedDraws", engine_.random().queuedCount()},
                        {"quit", engine_.quitRequested()},
                        {"view", {engine_.viewMin().x, engine_.viewMin().y, engine_.viewMax().x, engine_.viewMax().y}},
                        {"fullscreen", engine_.display().fullscreen}});
            const eng::KeyboardFocus& focus = engine_.keyboardFocus();
            reply["focus"] = focus.focusedName().empty() ? json(nullptr) : json(focus.focusedName());
        } else if (op == "history") {
            json rows = json::array();
            for (const state::AnswerRecord& a : state::answersIn(engine_.history()))
                rows.push_back({{"unix_ms", a.atMs},
                                {"utc_offset", a.utcOffsetMinutes},
                                {"op", a.op},
                                {"x", a.x},
                                {"y", a.y},
                                {"shown", {a.shown[0], a.shown[1], a.shown[2]}},
                                {"chosen", a.chosen},
                                {"right", a.right},
                                {"time_ms", a.timeMs},
                                {"level", a.level},
                                {"difficulty", a.difficulty}});
            reply = ok({{"answers", rows}, {"available", engine_.history().available()}});
        } else if (op == "log") {
            reply = ok({{"lines", eng::takeLogLines()}});
        } else if (op == "rng") {
            json calls = json::array();
            for (auto& c : engine_.random().takeCalls())
                calls.push_back({{"min", c.min}, {"max", c.max}, {"value", c.value}});
            reply = ok({{"calls", calls}});
        } else if (op == "overlay") {
            json draws = json::array();
            for (auto& d : engine_.overlayDraws())
                draws.push_back({{"texture", d.texture}, {"rect", {d.x, d.y, d.w, d.h}}});
            reply = ok({{"draws", draws}});
        } else if (op == "screenshot") {
            const json& p = need(req, "path");
            if (!p.is_string()) throw RequestError("\"path\" must be a string");
            if (!screenshot_) throw RequestError("no renderer in this build");
            std::string err;
            if (!screenshot_(p.get<std::string>(), err)) throw RequestError("screenshot failed: " + err);
            reply = ok({{"path", p}});
        } else if (op == "quit") {
            quit_ = true;
            reply = ok();
        } else {
            throw RequestError("unknown op \"" + op + "\"");
        }
    } catch (const RequestError& e) {
        reply = {{"ok", false}, {"error", e.what()}};
    } catch (const json::exception& e) {
        reply = {{"ok", false}, {"error", std::string("bad request: ") + e.what()}};
    }
    if (auto refused = engine_.random().takeRefused(); !refused.empty()) {
        const auto& r = refused.front();
        reply["ok"] = false;
        reply["error"] = "queued draw " + std::to_string(r.value) + " lies outside [" + std::to_string(r.min) + ", " +
                         std::to_string(r.max) + "), the range the game asked for; it was refused and the game drew " +
                         "at random instead (" + std::to_string(refused.size()) + " refused in this request)";
    }
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

int Driver::run(std::FILE* in, std::FILE* out) {
    std::string line;
    int c;
    while (!quit_) {
        line.clear();
        bool any = false;
        while ((c = std::fgetc(in)) != EOF) {
            any = true;
            if (c == '\n') break;
            // A request line is short; refuse to grow without bound.
            if (line.size() < (1u << 20)) line.push_back(static_cast<char>(c));
        }
        if (!any) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::string reply = handle(line);
        std::fputs(reply.c_str(), out);
        std::fputc('\n', out);
        std::fflush(out);
    }
    return 0;
}

}  // namespace app
