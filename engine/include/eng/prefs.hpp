#pragma once
// The preferences store: everything the game remembers between runs.
// A text key maps to either a 32-bit signed integer or a string. Reading a key
// through the other type reads as missing. The game's behaviours never delete
// a key; only removing a child from the device lets that child's keys go.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using PrefValue = std::variant<std::int32_t, std::string>;

class Prefs {
public:
    virtual ~Prefs() = default;

    virtual std::optional<std::int32_t> findInt(std::string_view key) const = 0;
    virtual std::optional<std::string> findString(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // The key and its value go; erasing a missing key does nothing.
    virtual void erase(std::string_view key) = 0;
    // Whether the key exists, whatever its type and value.
    virtual bool hasKey(std::string_view key) const = 0;
    // Writes pending changes to permanent storage.
    virtual void flush() = 0;
    // Every key with its value, sorted by key (for the driver and tests).
    virtual std::map<std::string, PrefValue> all() const = 0;

    // A number that moves whenever a key may have changed: a write, an erase,
    // or keys another copy of the game wrote taken in. Equal numbers from two
    // reads mean that no key changed between them, so something worked out
    // from some keys (whose progress the game plays on) is worked out again
    // only when it moved. 0: the store cannot tell.
    virtual std::uint64_t stamp() const { return 0; }

    // Writes made between beginWrites() and the matching endWrites() reach
    // permanent storage together, at the outermost endWrites(): after a crash
    // either all of them are stored or none. Brackets nest. The engine puts
    // every frame, every scene load and every message in one; a write outside
    // any bracket is saved at once. A flush inside a bracket happens at its end.
    virtual void beginWrites() {}
    virtual void endWrites() {}

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const {
        return findInt(key).value_or(fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback = {}) const {
        if (auto s = findString(key)) return *s;
        return std::string(fallback);
    }
};

// Brackets one step's writes (see Prefs::beginWrites) for a scope.
class PrefsWriteGroup {
public:
    explicit PrefsWriteGroup(Prefs& prefs) : prefs_(prefs) { prefs_.beginWrites(); }
    ~PrefsWriteGroup() { prefs_.endWrites(); }
    PrefsWriteGroup(const PrefsWriteGroup&) = delete;
    PrefsWriteGroup& operator=(const PrefsWriteGroup&) = delete;

private:
    Prefs& prefs_;
};

// A store that lives only in memory; used by tests and as the fallback when no
// file can be opened at all.
class MemoryPrefs final : public Prefs {
public:
    std::optional<std::int32_t> findInt(std::string_view key) const override;
    std::optional<std::string> findString(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void erase(std::string_view key) override;
    bool hasKey(std::string_view key) const override;
    void flush() override {}
    std::map<std::string, PrefValue> all() const override;
    std::uint64_t stamp() const override { return stamp_; }

private:
    // Drawn from one count shared by every memory store, at its making and at
    // each change, so that a store replaced by another one (a mirror read
    // again from the file) never shows a number it showed before.
    static std::uint64_t nextStamp();
    std::map<std::string, PrefValue, std::less<>> values_;
    std::uint64_t stamp_ = nextStamp();
};

}  // namespace eng
