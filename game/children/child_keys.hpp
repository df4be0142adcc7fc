#pragma once
// One child's progress keys under the game's own names, whichever child
// plays: the grown-up's corner shows one child while another may be playing,
// and what a parent sets there belongs to the child shown. A progress key
// ("practiceFacts", "tezina") reads and writes where the store keeps it for
// that child ("child2.practiceFacts" for a child other than the first); a
// key of the device reads and writes the device's. A write to the list of
// children or to another child's keys is logged and dropped.

#include <string>

#include "eng/prefs.hpp"

namespace children {

class ChildKeys final : public eng::Prefs {
public:
    // `store` holds every child's keys; `first` is the child whose progress
    // is under the game's own keys.
    ChildKeys(eng::Prefs& store, int id, int first) : store_(store), id_(id), first_(first) {}

    std::optional<std::int32_t> findInt(std::string_view key) const override;
    std::optional<std::string> findString(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    void erase(std::string_view key) override;
    bool hasKey(std::string_view key) const override;
    void flush() override { store_.flush(); }
    // The child's progress keys and the device's, under the game's names.
    std::map<std::string, eng::PrefValue> all() const override;
    void beginWrites() override { store_.beginWrites(); }
    void endWrites() override { store_.endWrites(); }

    int child() const { return id_; }

private:
    std::string where(std::string_view key) const;
    bool refused(std::string_view key) const;

    eng::Prefs& store_;
    int id_;
    int first_;
};

}  // namespace children
