#include "eng/prefs.hpp"

#include <atomic>

namespace eng {

std::uint64_t MemoryPrefs::nextStamp() {
    static std::atomic<std::uint64_t> count{0};
    return ++count;
}

std::optional<std::int32_t> MemoryPrefs::findInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // get_if yields null for the other type, so a number stored as a string is not converted.
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<std::string> MemoryPrefs::findString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

void MemoryPrefs::setInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), PrefValue{value});
    stamp_ = nextStamp();
}

void MemoryPrefs::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), PrefValue{std::string(value)});
    stamp_ = nextStamp();
}

void MemoryPrefs::erase(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        stamp_ = nextStamp();
    }
}

bool MemoryPrefs::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Returns a copy sorted by key, which later changes do not affect.
std::map<std::string, PrefValue> MemoryPrefs::all() const {
    return {values_.begin(), values_.end()};
}

}  // namespace eng
