#pragma once
// Where each child's progress lives in the preferences store.
//
// The first child's progress stays under the game's own keys ("tezina",
// "nivo1", "zvezdica115", ...), exactly where a store from before there were
// children keeps it: such a store opens as the first child's progress with
// nothing to move, and an older build opening the store again still plays
// on the first child's progress. Every other child's progress keys carry the
// prefix "child<id>." ("child2.nivo1", "child2.zvezdica115"), beside them in
// the same store; the browser's storage holds the same keys. The device's
// keys (sound, music, vibration, language, window, the first-run markers and
// every key not listed as progress) are shared by all children.
//
// The list of children is kept in keys of its own under "children.":
//   "children.version"       layout version (kVersion); a newer one is left
//   alone "children.list"          text: the ids in the picker's order, "1,2,5"
//   "children.current"       the id of the child playing
//   "children.first"         the id whose progress is under the game's own keys
//   "children.next"          the next id to give; only ever grows
//   "children.<id>.picture"  the picture number
//   "children.<id>.name"     text: the name; missing for no name
// A store without "children.list" (and with none of these keys) is a store
// from before: one child, id 1, picture 0, no name. Nothing is written
// until the list first changes.
//
// Every change of the list is one Plan: the keys to write and the keys that
// go, applied together in one step of the store, so a crash keeps either
// the old or the new layout. Switching child writes one key. Adding a child
// writes their first-run progress, so they start at level 1 of every
// difficulty with every operation on. Removing a child takes every key of
// theirs; removing the first child moves the next child's progress under
// the game's own keys (replacing what was there, lower values included).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "children/roster.hpp"
#include "eng/prefs.hpp"

namespace children {

inline constexpr int kVersion = 1;

namespace roster_keys {
inline constexpr std::string_view version = "children.version";
inline constexpr std::string_view list = "children.list";
inline constexpr std::string_view current = "children.current";
inline constexpr std::string_view first = "children.first";
inline constexpr std::string_view next = "children.next";
std::string picture(int id);  // "children.2.picture"
std::string name(int id);     // "children.2.name"
}  // namespace roster_keys

// What the store holds: every key with its value (Prefs::all()).
using StoreKeys = std::map<std::string, eng::PrefValue>;

// Whether a key of the game belongs to a child rather than to the device:
// difficulty, Current levels, Unlocked counts, Star keys, best scores, the
// operations switched on, read aloud, the return flags, the video gate and
// the milestone posts.
bool isProgressKey(std::string_view key);
// Whether the key is the list of children's or another child's progress:
// never read or written by the game's behaviours.
bool isHiddenKey(std::string_view key);
// Where the store keeps `key` of child `id` when `first` is the first child.
std::string storedKey(std::string_view key, int id, int first);
// The game's key and the child of a key stored for a child other than the
// first ("child2.nivo1" -> {2, "nivo1"}); nothing for any other key.
struct ChildKey {
    int id;
    std::string_view key;
};
std::optional<ChildKey> splitChildKey(std::string_view stored);
// Whether a stored key only ever rises (state::keys::onlyRises), whichever
// child's it is: "omogucen1" and "child2.omogucen1" alike.
bool onlyRises(std::string_view stored);

// The list of children as a store holds it.
struct RosterRead {
    enum class State {
        Single,   // a store from before: no list written yet
        Kept,     // the list as stored
        Damaged,  // a list that cannot be read; the first child plays
        Newer,    // written by a newer build; the first child plays
    };
    Roster roster = Roster::single();
    State state = State::Single;
    std::string problem;  // for Damaged and Newer
    // Whether the list may be changed: not while it is damaged or newer.
    bool changeable() const { return state == State::Single || state == State::Kept; }
};
RosterRead readRoster(const StoreKeys& store);
// Only the keys readRoster looks at, found one by one (no whole-store copy).
StoreKeys rosterKeys(const eng::Prefs& store);
// The names of those keys, present or not: the five below, and the picture
// and name of each child the stored list names.
std::vector<std::string> rosterKeyNames(const eng::Prefs& store);
// The five keys of the list that do not name a child, in a fixed order.
inline constexpr std::string_view kListKeys[] = {roster_keys::version, roster_keys::list, roster_keys::current,
                                                 roster_keys::first, roster_keys::next};
// A key's value whatever its type; nothing when it is missing.
std::optional<eng::PrefValue> findValue(const eng::Prefs& store, std::string_view key);

// One write of a plan; no value: the key goes.
struct KeyWrite {
    std::string key;
    std::optional<eng::PrefValue> value;
    friend bool operator==(const KeyWrite&, const KeyWrite&) = default;
};

struct Plan {
    std::string error;  // refused: nothing to write
    int child = 0;      // the child added, used, removed, renamed or given a picture
    std::vector<KeyWrite> writes;
    // A removal: whose answers go, and (the first child removed) whose
    // answers now belong under the game's own table.
    int answersGone = 0;
    int answersPromoted = 0;
    bool ok() const { return error.empty(); }
    void applyTo(StoreKeys& store) const;
};

Plan planAdd(const StoreKeys& store, std::string_view typedName, int picture);
Plan planUse(const StoreKeys& store, int id);
Plan planRemove(const StoreKeys& store, int id);
Plan planRename(const StoreKeys& store, int id, std::string_view typedName);
Plan planPicture(const StoreKeys& store, int id, int picture);

}  // namespace children
