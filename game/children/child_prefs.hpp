#pragma once
// The store as the game's behaviours see it: the device's keys, and the
// current child's progress under the game's own key names. A behaviour that
// reads "nivo1" reads the playing child's Current level wherever the store
// keeps it (see key_routing.hpp); the list of children and the other
// children's progress are out of its sight, and a write to one of those
// keys through this view is logged and dropped.
//
// The view holds no copy of the list: it follows the store's list keys as
// they are now, so a child added, renamed or removed in another window or tab
// on the same store is seen from the next read on. Who plays is this copy's
// own: the child chosen here (use) or, at start, the one the device played
// last ("children.current"). Another copy choosing another child changes
// what the next start opens on, never whose progress this copy writes; only
// when the child playing here is removed elsewhere does this copy follow the
// list's current child, with a log line. A list that is damaged or from a
// newer build is logged once and the first child plays.
//
// The list's own changes are written straight to the store, in one step
// each (see the changes below).

#include <array>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "children/key_routing.hpp"
#include "eng/prefs.hpp"

namespace children {

class ChildPrefs final : public eng::Prefs {
public:
    explicit ChildPrefs(eng::Prefs& store) : store_(store) {}

    std::optional<std::int32_t> findInt(std::string_view key) const override;
    std::optional<std::string> findString(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void erase(std::string_view key) override;
    bool hasKey(std::string_view key) const override;
    void flush() override { store_.flush(); }
    std::map<std::string, eng::PrefValue> all() const override;
    void beginWrites() override { store_.beginWrites(); }
    void endWrites() override { store_.endWrites(); }

    // The list of children as the store holds it now.
    const RosterRead& roster() const;
    // The child whose progress the behaviours see.
    int currentChild() const { return route().current; }
    // The child whose progress is under the game's own keys.
    int firstChild() const { return route().first; }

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
    Plan run(Plan plan);
    // Where the store keeps the behaviours' `key` for the current child.
    std::string where(std::string_view key) const;
    bool refused(std::string_view key) const;

    eng::Prefs& store_;
    // Which child's keys the behaviours see; read again whenever one of the
    // list's own keys (kListKeys) changed in the store.
    struct Route {
        int current = 1, first = 1;
    };
    Route route() const;
    // The child this copy plays, once the list was first read.
    mutable std::optional<int> playing_;

    using ListValues = std::array<std::optional<eng::PrefValue>, std::size(kListKeys)>;
    mutable std::optional<ListValues> routedBy_;
    mutable Route route_;
    mutable RosterRead read_;
    mutable std::string logged_;
};

}  // namespace children
