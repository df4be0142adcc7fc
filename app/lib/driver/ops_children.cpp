// The children on the device: listed, added, switched, renamed, given
// another picture and removed, through ChildPrefs, the one way the list
// changes.

#include "children/child_prefs.hpp"
#include "driver/ops.hpp"
#include "driver/request.hpp"

namespace app {

using nlohmann::json;

namespace {

// "current" comes from comparing ids, so no entry is marked when the roster's current id isn't in
// the list.
json listOf(const children::ChildPrefs& view) {
    const children::RosterRead& read = view.roster();
    json list = json::array();
    for (const children::Child& c : read.roster.children)
        list.push_back(
            {{"id", c.id}, {"name", c.name}, {"picture", c.picture}, {"current", c.id == read.roster.current}});
    return list;
}

}  // namespace

json childrenOp(OpContext& ctx, const json& req) {
    if (!ctx.childList) throw RequestError("this game keeps no list of children");
    children::ChildPrefs& view = *ctx.childList;
    const char* forms[] = {"add", "use", "remove", "rename", "picture"};
    int given = 0;
    for (const char* f : forms) given += req.contains(f) ? 1 : 0;
    if (given > 1) throw RequestError("one change at a time: add, use, remove, rename or picture");
    std::optional<children::Plan> done;
    if (req.contains("add")) {
        const json& a = req["add"];
        if (!a.is_object()) throw RequestError("\"add\" must be an object");
        onlyKnownKeys(a, "\"add\"", {"name", "picture"});
        const std::string name = a.contains("name") ? text(a["name"], "name") : std::string();
        const int picture = integer(need(a, "picture"), "picture");
        done = view.add(name, picture);
    } else if (req.contains("use")) {
        done = view.use(integer(req["use"], "use"));
    } else if (req.contains("remove")) {
        done = view.remove(integer(req["remove"], "remove"));
    } else if (req.contains("rename")) {
        const json& r = req["rename"];
        if (!r.is_object()) throw RequestError("\"rename\" must be an object");
        onlyKnownKeys(r, "\"rename\"", {"id", "name"});
        done = view.rename(integer(need(r, "id"), "id"), text(need(r, "name"), "name"));
    } else if (req.contains("picture")) {
        const json& p = req["picture"];
        if (!p.is_object()) throw RequestError("\"picture\" must be an object");
        onlyKnownKeys(p, "\"picture\"", {"id", "picture"});
        done = view.changePicture(integer(need(p, "id"), "id"), integer(need(p, "picture"), "picture"));
    }
    if (done && !done->ok()) throw RequestError(done->error);
    json reply = {{"children", listOf(view)}};
    if (req.contains("add")) reply["added"] = done->child;
    return reply;
}

}  // namespace app
