#pragma once
// One child's progress under the game's own key names: a progress key
// ("nivo1", "practiceFacts") reads and writes where the store keeps it for
// that child ("child2.practiceFacts" for a child other than the first, see
// key_routing.hpp); a key of the device reads and writes the device's. The
// list of children and the keys the store keeps per child are out of sight,
// and a write to one of them through the view is logged and dropped.
//
// Which child's progress it is, each view says for itself: the child playing
// (ChildPrefs) or one child a grown-up's screen shows (ChildKeys).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "eng/prefs.hpp"

namespace children {

class ChildView : public eng::Prefs {
public:
    std::optional<std::int32_t> findInt(std::string_view key) const final;
    std::optional<std::string> findString(std::string_view key) const final;
    void setInt(std::string_view key, std::int32_t value) final;
    void setString(std::string_view key, std::string_view value) final;
    void erase(std::string_view key) final;
    bool hasKey(std::string_view key) const final;
    void flush() final { store_.flush(); }
    // The child's progress keys and the device's, under the game's names.
    std::map<std::string, eng::PrefValue> all() const final;
    void beginWrites() override { store_.beginWrites(); }
    void endWrites() override { store_.endWrites(); }

protected:
    explicit ChildView(eng::Prefs& store) : store_(store) {}

    struct Whose {
        int child = 1;  // whose progress the game's keys lead to
        int first = 1;  // the child whose progress is under the game's own keys
    };
    virtual Whose whose() const = 0;
    // Around each write of a key through the view.
    virtual void beforeWrite() {}
    virtual void afterWrite() {}

    // Where the store keeps the game's `key` for the child.
    std::string where(std::string_view key) const;
    // Logs a write to a key out of the view's sight; true when it is one.
    static bool refused(std::string_view key);

    eng::Prefs& store_;

private:
    // A write of `key` where the store keeps it, unless it is refused.
    template <class Write>
    void writeAt(std::string_view key, Write write);
};

}  // namespace children
