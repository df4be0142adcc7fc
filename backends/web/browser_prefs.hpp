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
// hands it to the game, which keeps its items but those another tab changed
// since (the higher value stays of one that only grows) and has them stored,
// before anything is read. A write outside any bracket is saved at once.
//
// An item that does not read as a value (edited by hand, another program's)
// is logged and left alone, and its key reads as missing. When the browser
// refuses writes (private mode, quota, storage switched off) the player is
// told once, the console says why, and the game goes on from memory.
//
// Two tabs of the game both play, each step from the latest store: at the
// start of every step, and again just before its writes are stored, a tab
// takes in what other tabs stored since it last looked (the page hears of
// it). The current level, the difficulty and the settings then follow the
// last writer; a value that only grows (the game's rule, handed over at
// construction) is never stored lower than the highest value another tab
// stored for it, while the tab's own later writes follow the game's rules as
// they do with one tab.

#include <functional>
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

    // Which keys' integers only grow across tabs (the game's rule).
    using RisingKeys = std::function<bool(std::string_view key)>;

    // Finishes a step a page left unfinished, then reads every stored item.
    explicit BrowserPrefs(RisingKeys rising = {});

    std::optional<std::int32_t> findInt(std::string_view key) const override { return mirror_.findInt(key); }
    std::optional<std::string> findString(std::string_view key) const override { return mirror_.findString(key); }
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void erase(std::string_view key) override;
    bool hasKey(std::string_view key) const override { return mirror_.hasKey(key); }
    void flush() override {}
    std::map<std::string, eng::PrefValue> all() const override { return mirror_.all(); }
    // Moves with every change of the mirror the reads come from.
    std::uint64_t stamp() const override { return mirror_.stamp(); }
    void beginWrites() override;
    void endWrites() override;

    bool writable() const { return !refused_; }

    // Progress saved elsewhere (by a school's platform, from another device)
    // taken in, in one step: every value when `everything`, else only the
    // higher value of a key that only grows. Returns how many were stored.
    int takeIn(const std::vector<std::pair<std::string, eng::PrefValue>>& values, bool everything);

    // Another part of the store (the answer history) writing a raw item,
    // `key` in full, with this step's writes; no value removes the item.
    void putItem(const std::string& key, std::optional<std::string> value);

    // Another part of the store reading its items (under `prefix`, the
    // prefix cut off) and hearing, while it listens, of each one another tab
    // changed (`key` in full; no item: removed). It may write from there.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void changedElsewhere(const std::string& key, const std::optional<std::string>& item) = 0;
    };
    std::vector<std::pair<std::string, std::string>> read(const char* prefix);
    void listen(const char* prefix, Listener& l) { listeners_.emplace_back(prefix, &l); }
    void stopListening(Listener& l);

private:
    void finishUnfinishedSteps();
    // The rising rule's one comparison: whether `value` stands above `over`
    // (nothing: no integer) for a key that only grows.
    bool raises(std::string_view name, std::int32_t value, std::optional<std::int32_t> over) const;
    void commit();
    void takeInOtherTabs();
    void changedElsewhere(const std::string& key, const std::optional<std::string>& item);

    eng::MemoryPrefs mirror_;
    std::map<std::string, std::optional<std::string>> pending_;
    // Every item of the game's as this tab last stored or read it, by full key.
    std::map<std::string, std::string> seen_;
    // The highest value other tabs stored for a key that only grows.
    std::map<std::string, std::int32_t> othersHighest_;
    RisingKeys onlyRises_;
    std::vector<std::pair<std::string, Listener*>> listeners_;
    int depth_ = 0;
    bool committing_ = false;
    bool refused_ = false;
};

// Every stored item whose key starts with `prefix`, the prefix cut off.
std::vector<std::pair<std::string, std::string>> storedItems(const char* prefix);

// One stored item's text as a value; nothing when it is not one.
std::optional<eng::PrefValue> parseStoredItem(std::string_view item);
std::string storedItem(const eng::PrefValue& value);

}  // namespace web
