#include "children/child_keys.hpp"

#include "children/key_routing.hpp"
#include "eng/log.hpp"

namespace children {

std::string ChildKeys::where(std::string_view key) const { return storedKey(key, id_, first_); }

bool ChildKeys::refused(std::string_view key) const {
    if (!isHiddenKey(key)) return false;
    eng::logLine("Children: a write of \"" + std::string(key) + "\" for child " + std::to_string(id_) +
                 " is not a key of theirs; dropped");
    return true;
}

std::optional<std::int32_t> ChildKeys::findInt(std::string_view key) const {
    return isHiddenKey(key) ? std::nullopt : store_.findInt(where(key));
}

std::optional<std::string> ChildKeys::findString(std::string_view key) const {
    return isHiddenKey(key) ? std::nullopt : store_.findString(where(key));
}

bool ChildKeys::hasKey(std::string_view key) const { return !isHiddenKey(key) && store_.hasKey(where(key)); }

void ChildKeys::setInt(std::string_view key, std::int32_t value) {
    if (!refused(key)) store_.setInt(where(key), value);
}

void ChildKeys::setString(std::string_view key, std::string_view value) {
    if (!refused(key)) store_.setString(where(key), value);
}

void ChildKeys::erase(std::string_view key) {
    if (!refused(key)) store_.erase(where(key));
}

std::map<std::string, eng::PrefValue> ChildKeys::all() const {
    std::map<std::string, eng::PrefValue> out;
    for (auto& [stored, value] : store_.all()) {
        if (const auto ck = splitChildKey(stored)) {
            if (ck->id == id_ && id_ != first_) out.emplace(std::string(ck->key), value);
        } else if (!isHiddenKey(stored) && (id_ == first_ || !isProgressKey(stored))) {
            out.emplace(stored, value);
        }
    }
    return out;
}

}  // namespace children
