// Looking at the game: objects, the engine's state, the answer history, the
// log, the random draws, the overlay drawing, screenshots and what was said.

#include "driver/object_view.hpp"
#include "driver/ops.hpp"
#include "driver/request.hpp"
#include "eng/log.hpp"
#include "state/answers.hpp"

namespace app {

using nlohmann::json;

namespace {

// Describes all the objects findAll gives for the name. No scene or no match gives an empty list
// and not an error, so a test can ask whether something exists.
json find(OpContext& ctx, const json& req) {
    const std::string name = text(need(req, "name"), "name");
    json objects = json::array();
    if (auto* scene = ctx.engine.currentScene())
        for (auto* o : scene->findAll(name)) objects.push_back(describeObject(*o));
    return {{"objects", objects}};
}

json state(OpContext& ctx, const json&) {
    eng::Engine& e = ctx.engine;
    json reply = {{"scene", e.sceneIndex()},
                  {"frame", e.time().frameCount},
                  {"time", e.time().time},
                  {"timeScale", e.timeScale()},
                  {"masterVolume", e.masterVolume()},
                  {"vibrations", e.device().vibrations},
                  {"screen", {e.screenWidth(), e.screenHeight()}},
                  {"queuedDraws", e.random().queuedCount()},
                  {"quit", e.quitRequested()},
                  {"view", {e.viewMin().x, e.viewMin().y, e.viewMax().x, e.viewMax().y}},
                  {"fullscreen", e.display().fullscreen}};
    const eng::KeyboardFocus& focus = e.keyboardFocus();
    reply["focus"] = focus.focusedName().empty() ? json(nullptr) : json(focus.focusedName());
    reply["child"] = ctx.childList ? ctx.childList->currentChild() : 1;
    reply["practice"] = practiceNow(e);
    return reply;
}

json history(OpContext& ctx, const json&) {
    json rows = json::array();
    for (const state::AnswerRecord& a : state::answersIn(ctx.engine.history()))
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
                        {"difficulty", a.difficulty},
                        {"mode", state::modeName(a.mode)}});
    // "available" lets a reader tell a history with no answers from one that can't be used.
    return {{"answers", rows}, {"available", ctx.engine.history().available()}};
}

json log(OpContext&, const json&) { return {{"lines", eng::takeLogLines()}}; }

// "max" lies outside the range, as the refusal message in Driver::handle writes it: for min 0 and
// max 3 the values that can be queued are 0, 1 and 2.
json rng(OpContext& ctx, const json&) {
    json calls = json::array();
    for (auto& c : ctx.engine.random().takeCalls()) calls.push_back({{"min", c.min}, {"max", c.max}, {"value", c.value}});
    return {{"calls", calls}};
}

// "rect" holds x, y, w, h as the draw stores them, unlike the "bounds" of find, which are left,
// bottom, right, top.
json overlay(OpContext& ctx, const json&) {
    json draws = json::array();
    for (auto& d : ctx.engine.overlayDraws()) draws.push_back({{"texture", d.texture}, {"rect", {d.x, d.y, d.w, d.h}}});
    return {{"draws", draws}};
}

// The sentences said since the last call, with the text table each came from
// and the voice it was said in.
json speech(OpContext& ctx, const json&) {
    // The cast finds the recorder that the Driver's constructor gave the engine; with another kind
    // of voice in its place the op answers an error.
    auto* said = dynamic_cast<eng::SpeechRecorder*>(&ctx.engine.speech());
    if (!said) throw RequestError("this game's voice keeps no record of what it said");
    json spoken = json::array();
    for (const eng::Utterance& u : said->takeSpoken())
        spoken.push_back({{"text", u.text}, {"language", u.language}, {"voice", u.voice}});
    return {{"spoken", spoken}};
}

json screenshot(OpContext& ctx, const json& req) {
    const std::string path = text(need(req, "path"), "path");
    // Tested first because calling an empty std::function throws std::bad_function_call, which
    // Driver::handle doesn't catch.
    if (!ctx.screenshot) throw RequestError("no renderer in this build");
    std::string err;
    // The callback's own error text is passed on to the requester.
    if (!ctx.screenshot(path, err)) throw RequestError("screenshot failed: " + err);
    return {{"path", path}};
}

// Each entry is a name, the keys allowed besides "op", and the function. None of these functions
// calls ctx.frame, so no entry lists "dt". A new argument has to be added to the keys here as well
// as read in its function.
const Op kLooking[] = {
    {"find", {"name"}, find},       {"state", {}, state}, {"history", {}, history},
    {"log", {}, log},               {"rng", {}, rng},     {"overlay", {}, overlay},
    {"screenshot", {"path"}, screenshot}, {"speech", {}, speech},
};

}  // namespace

// The span views the static table, so pointers findOp takes from it stay valid.
std::span<const Op> lookingOps() { return kLooking; }

}  // namespace app
