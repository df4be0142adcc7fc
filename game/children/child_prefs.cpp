#include "children/child_prefs.hpp"

#include "children/child_keys.hpp"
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

void ChildPrefs::beforeWrite() { keepSeen_ = seen_ && stamp_ != 0 && depth_ > 0 && store_.stamp() == stamp_; }

void ChildPrefs::afterWrite() {
    if (keepSeen_) stamp_ = store_.stamp();
}

StoreKeys ChildPrefs::listKeys() const {
    StoreKeys keys;
    for (const auto& [key, value] : seen().keys)
        if (value) keys.emplace(key, *value);
    return keys;
}

std::optional<std::int32_t> ChildPrefs::findIntOf(int id, std::string_view key) const {
    if (!roster().roster.find(id)) return std::nullopt;
    return ChildKeys(store_, id, firstChild()).findInt(key);
}

void ChildPrefs::setIntOf(int id, std::string_view key, std::int32_t value) {
    if (refused(key)) return;
    if (!roster().roster.find(id)) {
        eng::logLine("children: there is no child " + std::to_string(id) + "; \"" + std::string(key) +
                     "\" is not stored");
        return;
    }
    ChildKeys keys(store_, id, firstChild());
    beforeWrite();
    keys.setInt(key, value);
    afterWrite();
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

}  // namespace children
