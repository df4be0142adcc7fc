#include "children/child_prefs.hpp"

#include "eng/log.hpp"

namespace children {

bool ChildPrefs::listUnchanged() const {
    // The list's own text names the children whose keys are watched, so a
    // child added or removed shows here as a change of "children.list".
    for (const auto& [key, value] : seen_->keys)
        if (findValue(store_, key) != value) return false;
    return true;
}

void ChildPrefs::look() const {
    stamp_ = store_.stamp();
    if (seen_ && listUnchanged()) return;
    Seen now;
    for (std::string& key : rosterKeyNames(store_)) {
        auto value = findValue(store_, key);
        now.keys.emplace_back(std::move(key), std::move(value));
    }
    StoreKeys present;
    for (const auto& [key, value] : now.keys)
        if (value) present.emplace(key, *value);
    now.read = readRoster(present);
    if (!now.read.changeable() && now.read.problem != logged_) {
        eng::logLine(
            "children: the list of children is left as it is and the "
            "first child plays: " +
            now.read.problem);
        logged_ = now.read.problem;
    }
    const Roster& r = now.read.roster;
    int playing = r.current;
    if (playing_ && *playing_ != r.current && now.read.changeable()) {
        if (r.find(*playing_))
            playing = *playing_;
        else
            eng::logLine("children: child " + std::to_string(*playing_) +
                         ", playing here, was removed in another window; child " + std::to_string(r.current) +
                         " plays on");
    }
    playing_ = playing;
    now.current = playing;
    now.first = r.first;
    seen_ = std::move(now);
    ++changes_;
}

void ChildPrefs::beginWrites() {
    store_.beginWrites();
    ++depth_;
}

void ChildPrefs::endWrites() {
    store_.endWrites();
    if (depth_ > 0) --depth_;
}

template <class Write>
void ChildPrefs::writeKeepingSeen(Write write) {
    const bool current = seen_ && stamp_ != 0 && depth_ > 0 && store_.stamp() == stamp_;
    write();
    if (current) stamp_ = store_.stamp();
}

StoreKeys ChildPrefs::listKeys() const {
    StoreKeys keys;
    for (const auto& [key, value] : seen().keys)
        if (value) keys.emplace(key, *value);
    return keys;
}

std::string ChildPrefs::where(std::string_view key) const {
    if (!isProgressKey(key)) return std::string(key);
    const Seen& s = seen();
    return storedKey(key, s.current, s.first);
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
    if (refused(key)) return;
    const std::string at = where(key);
    writeKeepingSeen([&] { store_.setInt(at, value); });
}

void ChildPrefs::setString(std::string_view key, std::string_view value) {
    if (refused(key)) return;
    const std::string at = where(key);
    writeKeepingSeen([&] { store_.setString(at, value); });
}

void ChildPrefs::erase(std::string_view key) {
    if (refused(key)) return;
    const std::string at = where(key);
    writeKeepingSeen([&] { store_.erase(at); });
}

std::optional<std::int32_t> ChildPrefs::findIntOf(int id, std::string_view key) const {
    if (isHiddenKey(key) || !roster().roster.find(id)) return std::nullopt;
    return store_.findInt(storedKey(key, id, firstChild()));
}

void ChildPrefs::setIntOf(int id, std::string_view key, std::int32_t value) {
    if (refused(key)) return;
    if (!roster().roster.find(id)) {
        eng::logLine("children: there is no child " + std::to_string(id) + "; \"" + std::string(key) +
                     "\" is not stored");
        return;
    }
    const std::string at = storedKey(key, id, firstChild());
    writeKeepingSeen([&] { store_.setInt(at, value); });
}

// Each change first settles who plays here and what the list is now (look),
// then plans against it, and reads the list anew once it is written.
// Switching child, renaming and a new picture touch only the list's keys;
// adding and removing read the whole store (a new child's first-run keys,
// every key of the child who goes).

Plan ChildPrefs::run(Plan plan) {
    if (!plan.ok()) return plan;
    {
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
    }
    seen_.reset();
    return plan;
}

Plan ChildPrefs::add(std::string_view typedName, int picture) {
    look();
    return run(planAdd(store_.all(), typedName, picture));
}

Plan ChildPrefs::use(int id) {
    look();
    Plan plan = run(planUse(listKeys(), id));
    if (plan.ok()) playing_ = id;
    return plan;
}

Plan ChildPrefs::remove(int id) {
    look();
    Plan plan = run(planRemove(store_.all(), id));
    // The list's plan chose who plays next.
    if (plan.ok() && playing_ == id) playing_.reset();
    return plan;
}

Plan ChildPrefs::rename(int id, std::string_view typedName) {
    look();
    return run(planRename(listKeys(), id, typedName));
}

Plan ChildPrefs::changePicture(int id, int picture) {
    look();
    return run(planPicture(listKeys(), id, picture));
}

std::map<std::string, eng::PrefValue> ChildPrefs::all() const {
    const Seen& s = seen();
    const bool firstPlays = s.current == s.first;
    std::map<std::string, eng::PrefValue> seenKeys;
    for (auto& [key, value] : store_.all()) {
        if (auto ck = splitChildKey(key)) {
            if (!firstPlays && ck->id == s.current && isProgressKey(ck->key)) seenKeys[std::string(ck->key)] = value;
        } else if (!isHiddenKey(key) && (firstPlays || !isProgressKey(key))) {
            seenKeys.emplace(key, value);
        }
    }
    return seenKeys;
}

}  // namespace children
