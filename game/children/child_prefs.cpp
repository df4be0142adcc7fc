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
        const RosterRead& read = roster();
        const Roster& r = read.roster;
        int playing = r.current;
        if (playing_ && *playing_ != r.current && read.changeable()) {
            if (r.find(*playing_))
                playing = *playing_;
            else
                eng::logLine("children: child " + std::to_string(*playing_) +
                             ", playing here, was removed in another window; child " + std::to_string(r.current) +
                             " plays on");
        }
        playing_ = playing;
        route_ = {playing, r.first};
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
    if (!isHiddenKey(key)) return false;
    eng::logLine("children: \"" + std::string(key) +
                 "\" is kept by the list of children; the game's write to it is dropped");
    return true;
}

std::optional<std::int32_t> ChildPrefs::findInt(std::string_view key) const {
    if (isHiddenKey(key)) return std::nullopt;
    return store_.findInt(where(key));
}

std::optional<std::string> ChildPrefs::findString(std::string_view key) const {
    if (isHiddenKey(key)) return std::nullopt;
    return store_.findString(where(key));
}

bool ChildPrefs::hasKey(std::string_view key) const { return !isHiddenKey(key) && store_.hasKey(where(key)); }

void ChildPrefs::setInt(std::string_view key, std::int32_t value) {
    if (!refused(key)) store_.setInt(where(key), value);
}

void ChildPrefs::setString(std::string_view key, std::string_view value) {
    if (!refused(key)) store_.setString(where(key), value);
}

void ChildPrefs::erase(std::string_view key) {
    if (!refused(key)) store_.erase(where(key));
}

Plan ChildPrefs::run(Plan plan) {
    route();  // who plays here is settled before the list changes
    if (!plan.ok()) return plan;
    eng::PrefsWriteGroup together(store_);
    for (const KeyWrite& w : plan.writes) {
        if (!w.value)
            store_.erase(w.key);
        else if (auto* i = std::get_if<std::int32_t>(&*w.value))
            store_.setInt(w.key, *i);
        else
            store_.setString(w.key, std::get<std::string>(*w.value));
    }
    if (plan.answersGone && onRemoved) onRemoved(plan.answersGone, plan.answersPromoted);
    return plan;
}

Plan ChildPrefs::add(std::string_view typedName, int picture) { return run(planAdd(store_.all(), typedName, picture)); }
Plan ChildPrefs::use(int id) {
    Plan plan = run(planUse(store_.all(), id));
    if (plan.ok()) {
        playing_ = id;
        routedBy_.reset();
    }
    return plan;
}

Plan ChildPrefs::remove(int id) {
    Plan plan = run(planRemove(store_.all(), id));
    if (plan.ok() && playing_ == id) {
        // The list's plan chose who plays next.
        playing_.reset();
        routedBy_.reset();
    }
    return plan;
}
Plan ChildPrefs::rename(int id, std::string_view typedName) { return run(planRename(store_.all(), id, typedName)); }
Plan ChildPrefs::changePicture(int id, int picture) { return run(planPicture(store_.all(), id, picture)); }

std::map<std::string, eng::PrefValue> ChildPrefs::all() const {
    const Route r = route();
    const bool firstPlays = r.current == r.first;
    std::map<std::string, eng::PrefValue> seen;
    for (auto& [key, value] : store_.all()) {
        if (auto ck = splitChildKey(key)) {
            if (!firstPlays && ck->id == r.current && isProgressKey(ck->key)) seen[std::string(ck->key)] = value;
        } else if (!isHiddenKey(key) && (firstPlays || !isProgressKey(key))) {
            seen.emplace(key, value);
        }
    }
    return seen;
}

}  // namespace children
