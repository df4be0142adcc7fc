/*
 * Edits the list of children in memory and checks one that was read from a store. Each change runs
 * its checks first and touches the roster only after the last of them, so a refusal needs no
 * undoing. The outcome carries either the reason or the child's id. The same name and picture
 * rules serve the changes and the full check in problem, which has to accept whatever the changes
 * produce.
 */
#include "children/roster.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "children/name_rules.hpp"
#include "children/pictures.hpp"

namespace children {
namespace {

Outcome refused(std::string why) { return {std::move(why), 0}; }

std::string noChild(int id) { return "there is no child " + std::to_string(id); }

// forChild is the child the picture is meant for: their own picture is no clash. An add passes 0,
// which no listed child has, since ids start at 1.
std::optional<std::string> pictureProblem(const Roster& r, int picture, int forChild) {
    if (!validPicture(picture))
        return "picture " + std::to_string(picture) + " does not exist (0 to " + std::to_string(kPictureCount - 1) +
               ")";
    if (const Child* owner = r.withPicture(picture); owner && owner->id != forChild)
        return "picture " + std::to_string(picture) + " is child " + std::to_string(owner->id) + "'s already";
    return std::nullopt;
}

}  // namespace

Roster Roster::single() { return Roster{{Child{1, "", 0}}, 1, 1, 2}; }

const Child* Roster::find(int id) const {
    auto it = std::find_if(children.begin(), children.end(), [&](const Child& c) { return c.id == id; });
    return it == children.end() ? nullptr : &*it;
}

Child* Roster::find(int id) { return const_cast<Child*>(std::as_const(*this).find(id)); }

const Child* Roster::withPicture(int picture) const {
    auto it = std::find_if(children.begin(), children.end(), [&](const Child& c) { return c.picture == picture; });
    return it == children.end() ? nullptr : &*it;
}

Outcome Roster::add(std::string_view typedName, int picture) {
    if (static_cast<int>(children.size()) >= kMaxChildren)
        return refused("there are " + std::to_string(kMaxChildren) + " children already; remove one first");
    const CheckedName name = checkName(typedName);
    if (!name.ok()) return refused(name.error);
    if (auto why = pictureProblem(*this, picture, 0)) return refused(*why);
    // Taken only after the checks, so a refused add uses up no id.
    const int id = nextId++;
    children.push_back(Child{id, name.name, picture});
    return {{}, id};
}

Outcome Roster::use(int id) {
    if (!find(id)) return refused(noChild(id));
    current = id;
    return {{}, id};
}

Outcome Roster::remove(int id) {
    if (!find(id)) return refused(noChild(id));
    if (children.size() == 1) return refused("child " + std::to_string(id) + " is the only child and stays");
    std::erase_if(children, [&](const Child& c) { return c.id == id; });
    // first is mended before current, which may fall back on it. From children 1, 3, 4 with 1
    // first and playing, removing 1 makes 3 both; with 4 playing, 4 plays on.
    if (first == id) first = children.front().id;
    if (current == id) current = first;
    return {{}, id};
}

Outcome Roster::rename(int id, std::string_view typedName) {
    Child* c = find(id);
    if (!c) return refused(noChild(id));
    const CheckedName name = checkName(typedName);
    if (!name.ok()) return refused(name.error);
    c->name = name.name;
    return {{}, id};
}

Outcome Roster::changePicture(int id, int picture) {
    Child* c = find(id);
    if (!c) return refused(noChild(id));
    if (auto why = pictureProblem(*this, picture, id)) return refused(*why);
    c->picture = picture;
    return {{}, id};
}

std::optional<std::string> Roster::problem() const {
    if (children.empty()) return "no child is listed";
    if (static_cast<int>(children.size()) > kMaxChildren)
        return std::to_string(children.size()) + " children are listed, at most " + std::to_string(kMaxChildren);
    std::set<int> ids, pictures;
    for (const Child& c : children) {
        // An id at or above nextId would be given again by a later add: with ids 1 and 3 and
        // nextId 3, the next child would be a second 3.
        if (c.id < 1 || c.id >= nextId) return "child id " + std::to_string(c.id) + " is out of range";
        if (!ids.insert(c.id).second) return "child " + std::to_string(c.id) + " is listed twice";
        if (!validPicture(c.picture))
            return "child " + std::to_string(c.id) + " has picture " + std::to_string(c.picture) +
                   ", which does not exist";
        if (!pictures.insert(c.picture).second)
            return "picture " + std::to_string(c.picture) + " belongs to two children";
        const CheckedName name = checkName(c.name);
        // A stored name must already be in its trimmed form: " Ana" passes the check but comes
        // back as "Ana", so it counts as a problem.
        if (!name.ok() || name.name != c.name)
            return "child " + std::to_string(c.id) + "'s name is not a name the game stores";
    }
    if (!find(current)) return "the current child " + std::to_string(current) + " is not listed";
    if (!find(first)) return "the first child " + std::to_string(first) + " is not listed";
    return std::nullopt;
}

ReportName reportName(const Roster& roster, int id) {
    const Child* c = roster.find(id);
    ReportName r;
    if (c) r.name = c->name;
    // One unnamed child alone gets no file part; with a second child listed, an unnamed child 2
    // gets "child2".
    if (!r.name.empty() || roster.children.size() > 1) r.filePart = nameForFile(r.name, id);
    return r;
}

}  // namespace children
