#include "children/child_prefs.hpp"

#include "eng/log.hpp"

namespace children {

const RosterRead& ChildPrefs::roster() const {
    read_ = readRoster(rosterKeys(store_));
    if (!read_.changeable() && read_.problem != logged_) {
        eng::logLine(
            "children: the list of children is left as it is and the "
            "first child plays: " +
            read_.problem);
        logged_ = read_.problem;
    }
    return read_;
}

ChildPrefs::Route ChildPrefs::route() const {
    ListValues now;
    for (std::size_t i = 0; i < now.size(); ++i) now[i] = findValue(store_, kListKeys[i]);
    if (routedBy_ != now) {
        const Roster& r = roster().roster;
        route_ = {r.current, r.first};
        routedBy_ = std::move(now);
    }
    return route_;
}

std::string ChildPrefs::where(std::string_view key) const {
    if (!isProgressKey(key)) return std::string(key);
    const Route r = route();
    return storedKey(key, r.current, r.first);
}

bool ChildPrefs::refused(std::string_view key) const {
    if (!isLayoutKey(key)) return false;
    eng::logLine("children: \"" + std::string(key) +
                 "\" is kept by the list of children; the game's write to it is dropped");
    return true;
}

std::optional<std::int32_t> ChildPrefs::findInt(std::string_view key) const {
    if (isLayoutKey(key)) return std::nullopt;
    return store_.findInt(where(key));
}

std::optional<std::string> ChildPrefs::findString(std::string_view key) const {
    if (isLayoutKey(key)) return std::nullopt;
    return store_.findString(where(key));
}

bool ChildPrefs::hasKey(std::string_view key) const { return !isLayoutKey(key) && store_.hasKey(where(key)); }

void ChildPrefs::setInt(std::string_view key, std::int32_t value) {
    if (!refused(key)) store_.setInt(where(key), value);
}

void ChildPrefs::setString(std::string_view key, std::string_view value) {
    if (!refused(key)) store_.setString(where(key), value);
}

std::map<std::string, eng::PrefValue> ChildPrefs::all() const {
    const Route r = route();
    const bool firstPlays = r.current == r.first;
    std::map<std::string, eng::PrefValue> seen;
    for (auto& [key, value] : store_.all()) {
        if (auto ck = splitChildKey(key)) {
            if (!firstPlays && ck->id == r.current && isProgressKey(ck->key)) seen[std::string(ck->key)] = value;
        } else if (!isLayoutKey(key) && (firstPlays || !isProgressKey(key))) {
            seen.emplace(key, value);
        }
    }
    return seen;
}

}  // namespace children
