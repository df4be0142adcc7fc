#pragma once
// The preferences store in the browser: one localStorage item per key,
// "sum-siege/<key>", holding "i:<integer>" or "s:<text>". Every change
// survives a reload, a closed tab and a browser restart.
//
// The writes of one step (a frame, a scene load, a message: the engine's
// write brackets) reach localStorage together, with the answer history's
// items of the same step (putItem): the page first stores the whole step as
// one item, "sum-siege~step", then each item, then drops the step item; a
// page that dies on the way finds the step item on the next start and
// finishes it before anything is read. A write outside any bracket is saved
// at once.
//
// An item that does not read as a value (edited by hand, another program's)
// is logged and left alone, and its key reads as missing. When the browser
// refuses writes (private mode, quota, storage switched off) the player is
// told once, the console says why, and the game goes on from memory.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "eng/prefs.hpp"

namespace web {

class BrowserPrefs final : public eng::Prefs {
public:
    static constexpr const char* kPrefix = "sum-siege/";

    // Reads every stored item.
    BrowserPrefs();

    std::optional<std::int32_t> findInt(std::string_view key) const override { return mirror_.findInt(key); }
    std::optional<std::string> findString(std::string_view key) const override { return mirror_.findString(key); }
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void erase(std::string_view key) override;
    bool hasKey(std::string_view key) const override { return mirror_.hasKey(key); }
    void flush() override {}
    std::map<std::string, eng::PrefValue> all() const override { return mirror_.all(); }
    void beginWrites() override { ++depth_; }
    void endWrites() override;

    bool writable() const { return !refused_; }

    // Another part of the store (the answer history) writing a raw item,
    // `key` in full, with this step's writes; no value removes the item.
    void putItem(const std::string& key, std::optional<std::string> value);

private:
    void commit();

    eng::MemoryPrefs mirror_;
    std::map<std::string, std::optional<std::string>> pending_;
    int depth_ = 0;
    bool refused_ = false;
};

// Every stored item whose key starts with `prefix`, the prefix cut off.
std::vector<std::pair<std::string, std::string>> storedItems(const char* prefix);

// One stored item's text as a value; nothing when it is not one.
std::optional<eng::PrefValue> parseStoredItem(std::string_view item);
std::string storedItem(const eng::PrefValue& value);

}  // namespace web
