#pragma once
// The real scenes with children on the device, as the desktop and the web
// game run them: the behaviours see the store through the children's view,
// and the answer history is the playing child's.

#include <map>
#include <memory>
#include <string>

#include "children/child_history.hpp"
#include "children/child_prefs.hpp"
#include "children/key_routing.hpp"
#include "support/scene_fixture.hpp"

namespace children_test {

class ChildrenRun : public testing_support::SceneRun {
public:
    ChildrenRun() {
        playOn(kids, history);
        kids.onRemoved = [this](int gone, int promoted) { history.removed(gone, promoted); };
        // A device that has been played on, in English.
        for (const char* k : {"prvi", "oduzimanje", "mnozenje", "deljenje", "omogucen1", "omogucen2",
                              "omogucen3", "nivo1", "nivo2", "nivo3", "zvuk", "music", "vibr", "tezina"})
            prefs.setInt(k, 1);
        prefs.setString("jezik", "local_en");
        prefs.setString("prviUlaz", "aaa");
    }

    // Adds a child as the grown-ups' page does; their id.
    int addChild(const std::string& name, int picture) {
        const children::Plan p = kids.add(name, picture);
        EXPECT_TRUE(p.ok()) << p.error;
        return p.child;
    }

    // The playing child's progress keys as the behaviours see them.
    std::map<std::string, eng::PrefValue> progress() const {
        std::map<std::string, eng::PrefValue> out;
        for (auto& [k, v] : kids.all())
            if (children::isProgressKey(k)) out.emplace(k, v);
        return out;
    }

    children::ChildPrefs kids{prefs};
    children::ChildHistory history{kids, [](int, bool) { return std::make_unique<eng::MemoryRecords>(); }};
};

}  // namespace children_test
