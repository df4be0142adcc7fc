#pragma once
// The store as the game's behaviours see it: the device's keys, and the
// current child's progress under the game's own key names (child_view.hpp).
// A behaviour that reads "nivo1" reads the playing child's Current level
// wherever the store keeps it; the list of children and the other children's
// progress are out of its sight.
//
// It is also the list of children as the game hands it to whoever needs it
// (the "who is playing?" screen, the menu's corner, the grown-up's corner,
// the driver): the list, the child playing here, another child's progress
// for the grown-up's screens, and the list's changes.
//
// The view reads the list when it first needs it and looks at the list's
// keys again only when the store's stamp (Prefs::stamp) moved for a reason
// other than the view's own writes of the game's keys: a change of the list
// made here, or keys another window or tab on the same store wrote, taken in
// as a step begins. Reading or writing a key of the game in a frame where
// nothing else changed costs no look at the list. Who plays is this copy's
// own: the child chosen here (use) or, at start, the one the device played
// last ("children.current"). Another copy choosing another child changes
// what the next start opens on, never whose progress this copy writes; only
// when the child playing here is removed elsewhere does this copy follow the
// list's current child, with a log line. A list that is damaged or from a
// newer build is logged once and the first child plays.
//
// The list's own changes are written straight to the store, in one step
// each (see the changes below).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "children/child_view.hpp"
#include "children/key_routing.hpp"

namespace children {

class ChildPrefs final : public ChildView {
public:
    explicit ChildPrefs(eng::Prefs& store) : ChildView(store) {}

    void beginWrites() override;
    void endWrites() override;
    std::uint64_t stamp() const override { return store_.stamp(); }

    // The list of children as the store holds it.
    const RosterRead& roster() const { return seen().read; }
    // The child whose progress the behaviours see.
    int currentChild() const { return seen().current; }
    // The child whose progress is under the game's own keys.
    int firstChild() const { return seen().first; }
    // Grows by one each time the list or the child playing here changes: a
    // screen showing the list draws it again when this differs from what it
    // drew.
    std::uint64_t changes() const {
        seen();
        return changes_;
    }

    // A key of child `id`'s progress, playing or not (the grown-up's screens
    // show one child while another plays); a key of the device is the
    // device's. A child not on the list has nothing, and a write for them is
    // logged and dropped, as is a write to the list's own keys.
    std::optional<std::int32_t> findIntOf(int id, std::string_view key) const;
    void setIntOf(int id, std::string_view key, std::int32_t value);

    eng::Prefs& store() { return store_; }

    // Changes of the list of children, each planned against the store's keys
    // as they are now and written in one step, with the answers' part of a
    // removal (onRemoved); a refused change writes nothing. Every screen and
    // the driver change the list through these.
    Plan add(std::string_view typedName, int picture);
    Plan use(int id);
    Plan remove(int id);
    Plan rename(int id, std::string_view typedName);
    Plan changePicture(int id, int picture);

    // Runs inside a removal's write step, after its keys are written: whose
    // answers go, and whose answers move into the first child's place (0:
    // nobody's).
    std::function<void(int gone, int promoted)> onRemoved;

private:
    // What the view last saw of the list: the value of every key the list
    // is read from (missing ones too), the list read from them, and whose
    // progress the game's keys lead to.
    struct Seen {
        std::vector<std::pair<std::string, std::optional<eng::PrefValue>>> keys;
        RosterRead read;
        int current = 1, first = 1;
    };
    const Seen& seen() const {
        if (!seen_ || stamp_ == 0 || store_.stamp() != stamp_) look();
        return *seen_;
    }
    // Reads the list again when one of its keys differs from what was seen.
    void look() const;
    bool listUnchanged() const;
    // The list's keys as last seen, for planning a change that only touches
    // the list.
    StoreKeys listKeys() const;
    Plan run(Plan plan);
    Whose whose() const override {
        const Seen& s = seen();
        return {s.current, s.first};
    }
    // A write of one of the game's keys (never one of the list's): inside a
    // step, where no other copy's writes come in, what was seen stays true.
    void beforeWrite() override;
    void afterWrite() override;

    mutable std::optional<Seen> seen_;
    mutable std::uint64_t stamp_ = 0;  // the store's stamp when seen_ was last checked
    // The child this copy plays, once the list was first read.
    mutable std::optional<int> playing_;
    mutable std::uint64_t changes_ = 0;
    mutable std::string logged_;
    int depth_ = 0;          // steps begun and not yet ended
    bool keepSeen_ = false;  // the write under way leaves what was seen true
};

}  // namespace children
