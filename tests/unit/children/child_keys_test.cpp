// One child's keys as the grown-up's corner sees them: a progress key goes
// where the store keeps it for that child, a device key stays the device's,
// the list of children and other children's keys are out of reach.

#include <gtest/gtest.h>

#include "children/child_keys.hpp"
#include "eng/log.hpp"

namespace {

TEST(ChildKeys, ReadAndWriteWhereTheStoreKeepsTheChildsKeys) {
    struct Case {
        int id, first;
        const char* key;
        const char* stored;
    };
    for (const Case c : {Case{2, 1, "practiceFacts", "child2.practiceFacts"}, Case{1, 1, "practiceFacts", "practiceFacts"},
                         Case{3, 3, "tezina", "tezina"}, Case{1, 3, "tezina", "child1.tezina"},
                         Case{2, 1, "jezik", "jezik"}}) {
        SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(c.id));
        eng::MemoryPrefs store;
        store.setString("practiceFacts", "first's");
        store.setInt("tezina", 9);
        children::ChildKeys keys(store, c.id, c.first);
        keys.setString(c.key, "to12");
        EXPECT_EQ(store.getString(c.stored), "to12");
        EXPECT_EQ(keys.getString(c.key), "to12");
        keys.erase(c.key);
        EXPECT_FALSE(store.hasKey(c.stored));
        // The first child's own keys are untouched by another child's writes.
        if (std::string(c.stored) != c.key) {
            EXPECT_TRUE(store.hasKey(c.key));
        }
    }
}

TEST(ChildKeys, TheListAndOtherChildrenAreOutOfReach) {
    eng::MemoryPrefs store;
    store.setString("children.list", "1,2");
    store.setInt("child3.tezina", 2);
    store.setInt("child2.tezina", 3);
    store.setInt("tezina", 1);
    store.setInt("zvuk", 1);
    store.setInt("child2.zvuk", 0);  // a device key never stands under a child's name
    children::ChildKeys keys(store, 2, 1);
    eng::takeLogLines();
    keys.setString("children.list", "2");
    keys.setInt("child3.tezina", 1);
    EXPECT_EQ(eng::takeLogLines().size(), 2u);
    EXPECT_EQ(store.getString("children.list"), "1,2");
    EXPECT_EQ(store.getInt("child3.tezina"), 2);
    EXPECT_FALSE(keys.hasKey("child3.tezina"));
    EXPECT_EQ(keys.getInt("zvuk"), 1);
    const auto all = keys.all();
    EXPECT_EQ(all, (std::map<std::string, eng::PrefValue>{{"tezina", 3}, {"zvuk", 1}}));
}

}  // namespace
