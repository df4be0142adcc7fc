#include "driver/driver.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "driver/ops.hpp"
#include "driver/request.hpp"

namespace app {

using nlohmann::json;

namespace {

// The frame step of a request: a millisecond to a second. Shorter steps would
// let a request of a few seconds ask for millions of frames.
constexpr double kMinDt = 0.001;
constexpr double kMaxDt = 1;
constexpr double kDefaultDt = 1.0 / 60.0;

// The groups are searched in order and the first match wins. The pointer leads into the static
// tables, so it outlives the spans used here.
const Op* findOp(std::string_view name) {
    for (auto group : {setupOps(), playOps(), lookingOps()})
        for (const Op& op : group)
            if (op.name == name) return &op;
    return nullptr;
}

}  // namespace

void OpContext::frame(const eng::InputState& input, std::optional<bool> applicationPause) {
    eng::FrameInput f;
    f.dt = dt;
    f.input = input;
    f.applicationPause = applicationPause;
    engine.frame(f);
}

eng::Vec2 OpContext::pointOf(const json& req) {
    if (req.contains("object")) {
        const std::string name = text(req["object"], "object");
        eng::GameObject* o = engine.find(name);
        if (!o) throw RequestError("no active object named \"" + name + "\"");
        eng::Vec3 p = o->position();
        // The collider's centre is an offset in the object's own units, so it is scaled before it
        // is added: an offset of 2 at scale 3 lies 6 from the position.
        if (auto* c = o->collider()) p = p + eng::mul(c->center, o->lossyScale());
        return engine.worldToScreen(p);
    }
    return eng::Vec2{static_cast<float>(number(need(req, "x"), "x")), static_cast<float>(number(need(req, "y"), "y"))};
}

Driver::Driver(eng::Engine& engine, Screenshot screenshot, children::ChildPrefs* childList)
    : engine_(engine), screenshot_(std::move(screenshot)), childList_(childList) {
    // A queued draw outside the range the game asks for would hand the game a
    // value it can never draw itself (and overflow its arithmetic).
    engine_.random().setRefuseOutOfRange(true);
    engine_.setSpeech(speech_);
}

std::string Driver::handle(const std::string& line) {
    json reply;
    try {
        if (nestingDepth(line) > kMaxRequestDepth)
            throw RequestError("the request nests deeper than " + std::to_string(kMaxRequestDepth) +
                               " levels of objects and arrays; no op needs more, so it is not read");
        json req;
        try {
            req = json::parse(line);
        } catch (const json::parse_error& e) {
            throw RequestError(std::string("bad JSON: ") + e.what());
        }
        if (!req.is_object()) throw RequestError("a request must be a JSON object");
        const json& opv = need(req, "op");
        if (!opv.is_string()) throw RequestError("\"op\" must be a string");
        const std::string name = opv.get<std::string>();
        const Op* op = findOp(name);
        if (!op) throw RequestError("unknown op \"" + name + "\"");
        json args = req;
        args.erase("op");
        onlyKnownKeys(args, "\"" + name + "\"", op->keys);
        double dt = kDefaultDt;
        if (args.contains("dt")) {
            dt = number(args["dt"], "dt");
            if (!(dt >= kMinDt && dt <= kMaxDt))
                throw RequestError("\"dt\" = " + args["dt"].dump() +
                                   " is outside 0.001..1 (a frame step of one millisecond to one second)");
        }
        OpContext ctx{engine_, screenshot_, quit_, dt, childList_};
        reply = op->run(ctx, args);
        reply["ok"] = true;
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
        // Characters past the size limit are still read and dropped up to the line's end, so the
        // next request starts at its own beginning. "any" tells an empty line from the end of
        // input, and a last line without a newline is still handled.
        while ((c = std::fgetc(in)) != EOF) {
            any = true;
            if (c == '\n') break;
            // A request line is short; refuse to grow without bound.
            if (line.size() < (1u << 20)) line.push_back(static_cast<char>(c));
        }
        if (!any) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A blank line gets no reply at all.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::string reply = handle(line);
        std::fputs(reply.c_str(), out);
        std::fputc('\n', out);
        // Without the flush, a sender that waits for each reply could wait on text still in the
        // buffer.
        std::fflush(out);
    }
    return 0;
}

}  // namespace app
