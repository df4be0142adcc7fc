#pragma once
// The preferences store in the browser: one localStorage item per key,
// "sum-siege/<key>", holding "i:<integer>" or "s:<text>". Each write goes to
// its item at once, so every change is saved on its own and survives a
// reload, a closed tab and a browser restart.
//
// An item that does not read as a value (edited by hand, another program's)
// is logged and left alone, and its key reads as missing. When the browser
// refuses writes (private mode, quota, storage switched off) the player is
// told once, the console says why, and the game goes on from memory.

#include <string>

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
    bool hasKey(std::string_view key) const override { return mirror_.hasKey(key); }
    void flush() override {}
    std::map<std::string, eng::PrefValue> all() const override { return mirror_.all(); }

    bool writable() const { return !refused_; }

private:
    void write(std::string_view key, const std::string& item);

    eng::MemoryPrefs mirror_;
    bool refused_ = false;
};

// One stored item's text as a value; nothing when it is not one.
std::optional<eng::PrefValue> parseStoredItem(std::string_view item);
std::string storedItem(const eng::PrefValue& value);

}  // namespace web
