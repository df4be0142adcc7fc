#include "children/child_view.hpp"

#include "children/key_routing.hpp"
#include "eng/log.hpp"

namespace children {

// A key of the device never needs to know whose progress is seen, so the
// view asks only for a progress key.
std::string ChildView::where(std::string_view key) const {
    if (!isProgressKey(key)) return std::string(key);
    const Whose w = whose();
    return storedKey(key, w.child, w.first);
}

bool ChildView::refused(std::string_view key) {
    if (!isHiddenKey(key)) return false;
    eng::logLine("children: \"" + std::string(key) +
                 "\" is kept by the list of children, not one of a child's keys; the write to it is dropped");
    return true;
}

std::optional<std::int32_t> ChildView::findInt(std::string_view key) const {
    if (isHiddenKey(key)) return std::nullopt;
    return store_.findInt(where(key));
}

std::optional<std::string> ChildView::findString(std::string_view key) const {
    if (isHiddenKey(key)) return std::nullopt;
    return store_.findString(where(key));
}

bool ChildView::hasKey(std::string_view key) const { return !isHiddenKey(key) && store_.hasKey(where(key)); }

template <class Write>
void ChildView::writeAt(std::string_view key, Write write) {
    if (refused(key)) return;
    const std::string at = where(key);
    beforeWrite();
    write(at);
    afterWrite();
}

void ChildView::setInt(std::string_view key, std::int32_t value) {
    writeAt(key, [&](const std::string& at) { store_.setInt(at, value); });
}

void ChildView::setString(std::string_view key, std::string_view value) {
    writeAt(key, [&](const std::string& at) { store_.setString(at, value); });
}

void ChildView::erase(std::string_view key) {
    writeAt(key, [&](const std::string& at) { store_.erase(at); });
}

// A child other than the first has their progress under "child<id>." and the
// device's keys under their own names; the first child has both under the
// game's names.
std::map<std::string, eng::PrefValue> ChildView::all() const {
    const Whose w = whose();
    const bool first = w.child == w.first;
    std::map<std::string, eng::PrefValue> out;
    for (auto& [stored, value] : store_.all()) {
        if (const auto ck = splitChildKey(stored)) {
            if (!first && ck->id == w.child && isProgressKey(ck->key)) out.emplace(std::string(ck->key), value);
        } else if (!isHiddenKey(stored) && (first || !isProgressKey(stored))) {
            out.emplace(stored, value);
        }
    }
    return out;
}

}  // namespace children
