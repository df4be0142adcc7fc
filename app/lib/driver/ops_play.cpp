// Playing: time passing (step), one frame of pointer, keys and touches
// (frame), a tap, a key press, typed text and a named message, as the phone's native side
// sends them.

#include <optional>
#include <vector>

#include "driver/ops.hpp"
#include "driver/request.hpp"

namespace app {

using nlohmann::json;

namespace {

// One request may run at most ten minutes of game time, and never more
// frames than ten minutes hold at 60 frames a second, so that no request
// holds the driver for long whatever its frame step.
constexpr double kMaxStepSeconds = 600;
// Ten minutes at 60 frames a second is 600 * 60 = 36000. At a frame step of 0.001 the time limit
// alone would allow 600000 frames, so this limit is the one that counts there; at a step of 1 the
// time limit stops at 600.
constexpr long kMaxStepFrames = 36000;

// Runs a number of frames without input. "frames" wins when "seconds" is given too, and all limits
// are checked before the first frame, so a refused step moves no time.
json step(OpContext& ctx, const json& req) {
    long frames = 0;
    if (req.contains("frames")) {
        // This bound only keeps the number within a long; the limits that matter are tested below.
        frames = static_cast<long>(integerIn(req["frames"], "frames", 0, INT32_MAX));
    } else if (req.contains("seconds")) {
        const double s = number(req["seconds"], "seconds");
        // The negated test refuses NaN as well.
        if (!(s >= 0 && s <= kMaxStepSeconds))
            throw RequestError("\"seconds\" must be 0..600 (ten minutes of game time at most)");
        // Rounds to the nearest whole frame: at 1/60, 0.02 seconds is 1.2 frames and runs 1, while
        // 0.005 seconds is 0.3 frames and runs none.
        frames = static_cast<long>(s / ctx.dt + 0.5);
    } else {
        throw RequestError("step needs \"frames\" or \"seconds\"");
    }
    // The cast cuts off the fraction, so the small addition saves a quotient that rounding left
    // just under a whole number, such as 35999.9999999 instead of 36000.
    const long byTime = static_cast<long>(kMaxStepSeconds / ctx.dt + 1e-6);
    if (frames > byTime)
        throw RequestError(std::to_string(frames) + " frames are more than ten minutes of game time (" +
                           std::to_string(byTime) + " frames at this frame step)");
    if (frames > kMaxStepFrames)
        throw RequestError(std::to_string(frames) + " frames are more than one request may run (" +
                           std::to_string(kMaxStepFrames) + ")");
    for (long i = 0; i < frames; ++i) ctx.frame({});
    return {{"frames", frames}};
}

// Gathers pointer, keys, touches and pause into one input and runs exactly one frame with it. The
// frame comes last, so a request with a bad part runs none.
json frame(OpContext& ctx, const json& req) {
    eng::InputState in;
    if (req.contains("pointer")) {
        const std::string p = text(req["pointer"], "pointer");
        // The point is needed for "up" as well as for "down" and "held". Without "pointer", the
        // request's own "object", "x" and "y" aren't read.
        in.pointer = ctx.pointOf(req);
        // The frame of a press counts as held too, as in tap; the frame of a release sets only
        // pointerUp.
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
        // Reads one touch, with "id" as the number to use if it names none. Its point comes from
        // its own "object" or "x" and "y", apart from the pointer's.
        auto one = [&](const json& tj, int id) {
            if (!tj.is_object()) throw RequestError("a touch must be an object");
            onlyKnownKeys(tj, "a touch", {"id", "phase", "object", "x", "y"});
            eng::Touch touch;
            touch.id = tj.contains("id") ? integer(tj["id"], "id") : id;
            touch.phase = phaseNamed(need(tj, "phase"));
            touch.position = ctx.pointOf(tj);
            in.touches.push_back(touch);
        };
        if (t.is_array()) {
            // The place in the array is the fallback id: three touches of which only the second
            // says 7 get 0, 7 and 2. A touch that changes places between requests keeps its id
            // only if it is written out.
            for (std::size_t i = 0; i < t.size(); ++i) one(t[i], static_cast<int>(i));
        } else {
            one(t, 0);
        }
    }
    // Three cases: left out, the frame carries no word about pausing; otherwise it carries true or
    // false.
    std::optional<bool> pause;
    if (req.contains("app_pause")) {
        if (!req["app_pause"].is_boolean()) throw RequestError("\"app_pause\" must be true or false");
        pause = req["app_pause"].get<bool>();
    }
    ctx.frame(in, pause);
    return json::object();
}

// A press and a release in two frames, so time moves by two frame steps. The point is worked out
// once, before the press, so the release lands there even if the object moves or vanishes in
// between.
json tap(OpContext& ctx, const json& req) {
    eng::InputState down;
    down.pointer = ctx.pointOf(req);
    down.pointerDown = down.pointerHeld = true;
    ctx.frame(down);
    eng::InputState up;
    up.pointer = down.pointer;
    up.pointerUp = true;
    ctx.frame(up);
    return {{"x", down.pointer.x}, {"y", down.pointer.y}};
}

json key(OpContext& ctx, const json& req) {
    const eng::Key k = keyNamed(need(req, "key"));
    eng::InputState down;  // the key goes down
    down.keysDown.push_back(k);
    // The other keys send no typed text, so letters meant for a text field go through the type op.
    if (k == eng::Key::Backspace) down.typed = eng::kBackspace;  // as the input queue types it
    ctx.frame(down);
    eng::InputState up;
    up.keysUp.push_back(k);
    ctx.frame(up);
    return json::object();
}

// Typing as a keyboard or an input method does: one frame with the text
// typed (and the text being composed), which only a field taking text sees.
// Replies with the field that takes text after the frame (null: none).
json type(OpContext& ctx, const json& req) {
    // Both texts may be left out; the frame still runs, and the reply tells which field takes
    // text.
    eng::InputState in;
    if (req.contains("text")) in.typed = text(req["text"], "text");
    if (req.contains("composing")) in.composing = text(req["composing"], "composing");
    ctx.frame(in);
    // Read after the frame, so the reply shows the field with the new text already handled.
    const auto& field = ctx.engine.textEntry();
    if (!field) return {{"field", nullptr}};
    return {{"field", {{"text", field->text},
                       {"area", {field->area.left, field->area.top, field->area.right, field->area.bottom}}}}};
}

json message(OpContext& ctx, const json& req) {
    const json& n = need(req, "object");
    const json& m = need(req, "name");
    if (!n.is_string() || !m.is_string()) throw RequestError("\"object\" and \"name\" must be strings");
    eng::GameObject* target = ctx.engine.find(n.get<std::string>());
    // Only when the engine's own find gives nothing is the scene's findAll asked, and its first
    // match is taken.
    if (!target && ctx.engine.currentScene()) {
        auto all = ctx.engine.currentScene()->findAll(n.get<std::string>());
        if (!all.empty()) target = all.front();
    }
    if (!target) throw RequestError("no object named \"" + n.get<std::string>() + "\"");
    // Stays as constructed when "arg" is left out or null.
    eng::MessageArg arg;
    if (req.contains("arg")) {
        const json& a = req["arg"];
        if (a.is_string()) {
            arg = a.get<std::string>();
        } else if (a.is_number_integer()) {
            // A number written with a fraction, even 1.0, isn't an integer here and ends in the
            // error below.
            arg = integer(a, "arg");
        } else if (a.is_array()) {
            std::vector<int> v;
            for (auto& x : a) v.push_back(integer(x, "arg"));
            arg = v;
        } else if (!a.is_null()) {
            throw RequestError("\"arg\" must be a text, an integer or an integer array");
        }
    }
    // No frame runs here, so anything that needs time to pass needs a step afterwards.
    return {{"delivered", ctx.engine.send(target, m.get<std::string>(), arg)}};
}

// The ops that can run frames list "dt"; message runs none and doesn't.
const Op kPlay[] = {
    {"step", {"frames", "seconds", "dt"}, step},
    {"frame", {"pointer", "object", "x", "y", "keys_up", "keys_down", "touch", "app_pause", "dt"}, frame},
    {"tap", {"object", "x", "y", "dt"}, tap},
    {"key", {"key", "dt"}, key},
    {"type", {"text", "composing", "dt"}, type},
    {"message", {"object", "name", "arg"}, message},
};

}  // namespace

std::span<const Op> playOps() { return kPlay; }

}  // namespace app
