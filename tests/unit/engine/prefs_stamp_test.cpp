// The store's stamp, which tells a reader whether any key may have changed
// since it last looked: it moves with every change and stays with a read,
// and a store replaced by one read afresh (the SQLite store's mirror when
// another copy saved) never shows a number seen before.

#include <gtest/gtest.h>

#include <set>

#include "eng/prefs.hpp"

namespace {

TEST(PrefsStamp, MovesWithEveryChangeNotWithReadsAndNeverComesBack) {
    eng::MemoryPrefs store;
    std::set<std::uint64_t> seen{store.stamp()};
    const struct {
        const char* what;
        void (*change)(eng::MemoryPrefs&);
    } changes[] = {
        {"a number", [](eng::MemoryPrefs& p) { p.setInt("nivo1", 2); }},
        {"the same number again", [](eng::MemoryPrefs& p) { p.setInt("nivo1", 2); }},
        {"a text", [](eng::MemoryPrefs& p) { p.setString("jezik", "local_ar"); }},
        {"a key erased", [](eng::MemoryPrefs& p) { p.erase("nivo1"); }},
        {"a store read afresh", [](eng::MemoryPrefs& p) {
             eng::MemoryPrefs fresh;
             fresh.setString("jezik", "local_ar");
             p = std::move(fresh);
         }},
    };
    for (const auto& c : changes) {
        const std::uint64_t before = store.stamp();
        c.change(store);
        const std::uint64_t after = store.stamp();
        EXPECT_NE(after, before) << c.what;
        EXPECT_NE(after, 0u) << c.what;
        EXPECT_TRUE(seen.insert(after).second) << c.what << ": a number shown before";
        (void)store.getInt("nivo1");
        (void)store.hasKey("jezik");
        (void)store.all();
        EXPECT_EQ(store.stamp(), after) << c.what << ": reads moved it";
    }
    const std::uint64_t unchanged = store.stamp();
    store.erase("not a key");
    EXPECT_EQ(store.stamp(), unchanged) << "erasing a missing key changes nothing";
}

}  // namespace
