#include "children/key_routing.hpp"

#include <algorithm>
#include <charconv>

#include "eng/log.hpp"
#include "state/keys.hpp"

namespace children {

namespace roster_keys {
std::string picture(int id) { return "children." + std::to_string(id) + ".picture"; }
std::string name(int id) { return "children." + std::to_string(id) + ".name"; }
}  // namespace roster_keys

namespace {

namespace keys = state::keys;

constexpr std::string_view kChildPrefix = "child";
constexpr std::string_view kListPrefix = "children.";

// The progress keys named in full, and the families of keys that are a
// prefix followed by decimal numbers ("nivo2", "zvezdica115", "high7").
constexpr std::string_view kProgressKeys[] = {keys::tezina,  keys::oduzimanje, keys::mnozenje, keys::deljenje,
                                              keys::izdruge, keys::izdruge2,   keys::rbvidea,   keys::glasno,
                                              keys::polako,  keys::mirnaSlika, keys::vezbaMinuta,
                                              keys::practiceOperations, keys::practiceFacts,
                                              keys::practiceThreshold,  keys::practiceDone};
constexpr std::string_view kProgressFamilies[] = {"nivo", "omogucen", "zvezdica", "high", "postovao"};

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A positive decimal id without sign or leading zeros.
std::optional<int> parseId(std::string_view s) {
    if (!allDigits(s) || s[0] == '0') return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<std::vector<int>> parseList(std::string_view s) {
    std::vector<int> ids;
    while (true) {
        const auto comma = s.find(',');
        auto id = parseId(s.substr(0, comma));
        if (!id) return std::nullopt;
        ids.push_back(*id);
        if (comma == std::string_view::npos) return ids;
        s.remove_prefix(comma + 1);
    }
}

std::string listText(const Roster& r) {
    std::string s;
    for (const Child& c : r.children) s += (s.empty() ? "" : ",") + std::to_string(c.id);
    return s;
}

const eng::PrefValue* lookup(const StoreKeys& store, std::string_view key) {
    auto it = store.find(std::string(key));
    return it == store.end() ? nullptr : &it->second;
}

// A key of the list that must hold an integer: its value, or why not.
struct IntRead {
    std::optional<int> value;
    std::string problem;
};
IntRead readInt(const StoreKeys& store, std::string_view key) {
    const eng::PrefValue* v = lookup(store, key);
    if (!v) return {std::nullopt, "\"" + std::string(key) + "\" is missing"};
    if (auto* i = std::get_if<std::int32_t>(v)) return {*i, {}};
    return {std::nullopt, "\"" + std::string(key) + "\" is not a number"};
}

RosterRead damaged(std::string why) {
    RosterRead r;
    r.state = RosterRead::State::Damaged;
    r.problem = std::move(why);
    return r;
}

// The keys that describe the list `after`, written where they differ from the
// store, and the picture and name keys of children no longer on it.
void writeRoster(const Roster& before, const Roster& after, const StoreKeys& store, Plan& plan) {
    auto set = [&](std::string key, eng::PrefValue value) {
        const eng::PrefValue* old = lookup(store, key);
        if (!old || *old != value) plan.writes.push_back({std::move(key), std::move(value)});
    };
    auto drop = [&](std::string key) {
        if (lookup(store, key)) plan.writes.push_back({std::move(key), std::nullopt});
    };
    set(std::string(roster_keys::version), kVersion);
    set(std::string(roster_keys::list), listText(after));
    set(std::string(roster_keys::current), after.current);
    set(std::string(roster_keys::first), after.first);
    set(std::string(roster_keys::next), after.nextId);
    for (const Child& c : after.children) {
        set(roster_keys::picture(c.id), c.picture);
        if (c.name.empty())
            drop(roster_keys::name(c.id));
        else
            set(roster_keys::name(c.id), c.name);
    }
    for (const Child& c : before.children) {
        if (after.find(c.id)) continue;
        drop(roster_keys::picture(c.id));
        drop(roster_keys::name(c.id));
    }
}

// A roster change checked against the list the store holds: the plan with
// the list's own keys, or the reason it is refused.
template <class Change>
Plan plan(const StoreKeys& store, Change change, Roster* beforeOut = nullptr, Roster* afterOut = nullptr) {
    Plan p;
    const RosterRead read = readRoster(store);
    if (!read.changeable()) {
        p.error = "the list of children cannot be changed: " + read.problem + "; it is left as it is";
        return p;
    }
    Roster after = read.roster;
    const Outcome o = change(after);
    if (!o.ok()) {
        p.error = o.error;
        return p;
    }
    p.child = o.child;
    writeRoster(read.roster, after, store, p);
    if (beforeOut) *beforeOut = read.roster;
    if (afterOut) *afterOut = after;
    return p;
}

}  // namespace

bool isProgressKey(std::string_view key) {
    if (std::find(std::begin(kProgressKeys), std::end(kProgressKeys), key) != std::end(kProgressKeys)) return true;
    return std::any_of(std::begin(kProgressFamilies), std::end(kProgressFamilies), [&](std::string_view family) {
        return key.size() > family.size() && key.substr(0, family.size()) == family &&
               allDigits(key.substr(family.size()));
    });
}

std::optional<ChildKey> splitChildKey(std::string_view stored) {
    if (stored.substr(0, kChildPrefix.size()) != kChildPrefix) return std::nullopt;
    const std::string_view rest = stored.substr(kChildPrefix.size());
    const auto dot = rest.find('.');
    if (dot == std::string_view::npos || dot + 1 == rest.size()) return std::nullopt;
    auto id = parseId(rest.substr(0, dot));
    if (!id) return std::nullopt;
    return ChildKey{*id, rest.substr(dot + 1)};
}

bool onlyRises(std::string_view stored) {
    const auto ck = splitChildKey(stored);
    return keys::onlyRises(ck ? ck->key : stored);
}

bool isHiddenKey(std::string_view key) {
    return key.substr(0, kListPrefix.size()) == kListPrefix || splitChildKey(key).has_value();
}

std::string storedKey(std::string_view key, int id, int first) {
    if (id == first || !isProgressKey(key)) return std::string(key);
    return std::string(kChildPrefix) + std::to_string(id) + "." + std::string(key);
}

RosterRead readRoster(const StoreKeys& store) {
    if (std::none_of(std::begin(kListKeys), std::end(kListKeys), [&](std::string_view k) { return lookup(store, k); }))
        return {};

    const IntRead version = readInt(store, roster_keys::version);
    if (!version.value) return damaged(version.problem);
    if (*version.value > kVersion) {
        RosterRead r;
        r.state = RosterRead::State::Newer;
        r.problem = "it was saved by a newer version of the game (layout " + std::to_string(*version.value) + ")";
        return r;
    }
    if (*version.value < 1) return damaged("\"children.version\" is " + std::to_string(*version.value));

    const eng::PrefValue* listValue = lookup(store, roster_keys::list);
    const std::string* listText = listValue ? std::get_if<std::string>(listValue) : nullptr;
    if (!listText) return damaged(listValue ? "\"children.list\" is not a text" : "\"children.list\" is missing");
    auto ids = parseList(*listText);
    if (!ids) return damaged("\"children.list\" is not a list of ids: " + eng::quotedForLog(*listText));
    if (ids->size() > static_cast<std::size_t>(kMaxChildren))
        return damaged("\"children.list\" names " + std::to_string(ids->size()) + " children, at most " +
                       std::to_string(kMaxChildren));

    Roster r;
    const struct {
        std::string_view key;
        int Roster::*field;
    } numbers[] = {{roster_keys::current, &Roster::current},
                   {roster_keys::first, &Roster::first},
                   {roster_keys::next, &Roster::nextId}};
    for (const auto& n : numbers) {
        const IntRead v = readInt(store, n.key);
        if (!v.value) return damaged(v.problem);
        r.*n.field = *v.value;
    }
    for (int id : *ids) {
        Child c;
        c.id = id;
        const IntRead picture = readInt(store, roster_keys::picture(id));
        if (!picture.value) return damaged(picture.problem);
        c.picture = *picture.value;
        if (const eng::PrefValue* name = lookup(store, roster_keys::name(id))) {
            auto* text = std::get_if<std::string>(name);
            if (!text) return damaged("\"" + roster_keys::name(id) + "\" is not a text");
            c.name = *text;
        }
        r.children.push_back(std::move(c));
    }
    if (auto why = r.problem()) return damaged(*why);
    RosterRead kept;
    kept.roster = std::move(r);
    kept.state = RosterRead::State::Kept;
    return kept;
}

std::optional<eng::PrefValue> findValue(const eng::Prefs& store, std::string_view key) {
    if (auto i = store.findInt(key)) return eng::PrefValue(*i);
    if (auto s = store.findString(key)) return eng::PrefValue(std::move(*s));
    return std::nullopt;
}

std::vector<std::string> rosterKeyNames(const eng::Prefs& store) {
    std::vector<std::string> names(std::begin(kListKeys), std::end(kListKeys));
    if (auto list = store.findString(roster_keys::list))
        if (auto ids = parseList(*list))
            for (int id : *ids) {
                names.push_back(roster_keys::picture(id));
                names.push_back(roster_keys::name(id));
            }
    return names;
}

StoreKeys rosterKeys(const eng::Prefs& store) {
    StoreKeys found;
    for (std::string& key : rosterKeyNames(store))
        if (auto v = findValue(store, key)) found.emplace(std::move(key), std::move(*v));
    return found;
}

void Plan::applyTo(StoreKeys& store) const {
    for (const KeyWrite& w : writes) {
        if (w.value)
            store.insert_or_assign(w.key, *w.value);
        else
            store.erase(w.key);
    }
}

Plan planAdd(const StoreKeys& store, std::string_view typedName, int picture) {
    Roster after;
    Plan p = plan(
        store, [&](Roster& r) { return r.add(typedName, picture); }, nullptr, &after);
    if (!p.ok()) return p;
    // The first-run values of the progress keys, as a fresh device starts.
    // Before the device's first start (no "prvi" yet) the first child gets
    // theirs too, as the menu writes them only for the child playing then.
    const bool firstStartDone = store.count(std::string(keys::prvi)) > 0;
    for (std::string_view key : keys::firstRunKeys) {
        if (!isProgressKey(key)) continue;
        p.writes.push_back({storedKey(key, p.child, after.first), 1});
        if (!firstStartDone && !store.count(std::string(key))) p.writes.push_back({std::string(key), 1});
    }
    return p;
}

Plan planUse(const StoreKeys& store, int id) {
    return plan(store, [&](Roster& r) { return r.use(id); });
}

Plan planRename(const StoreKeys& store, int id, std::string_view typedName) {
    return plan(store, [&](Roster& r) { return r.rename(id, typedName); });
}

Plan planPicture(const StoreKeys& store, int id, int picture) {
    return plan(store, [&](Roster& r) { return r.changePicture(id, picture); });
}

Plan planRemove(const StoreKeys& store, int id) {
    Roster before, after;
    Plan p = plan(
        store, [&](Roster& r) { return r.remove(id); }, &before, &after);
    if (!p.ok()) return p;
    p.answersGone = id;
    const bool promote = before.first == id;
    if (promote) p.answersPromoted = after.first;
    for (const auto& [key, value] : store) {
        if (auto ck = splitChildKey(key)) {
            if (ck->id == id) p.writes.push_back({key, std::nullopt});
            if (promote && ck->id == after.first) {
                p.writes.push_back({key, std::nullopt});
                if (isProgressKey(ck->key)) p.writes.push_back({std::string(ck->key), value});
            }
        } else if (promote && isProgressKey(key) && !store.count(storedKey(key, after.first, before.first))) {
            p.writes.push_back({key, std::nullopt});
        }
    }
    return p;
}

}  // namespace children
