// The engine brackets the store writes of each step: everything written during
// a frame, a scene load (outside a frame) or a message sent from outside
// reaches the store as one group, so a crash never keeps half of one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/engine.hpp"
#include "eng/log.hpp"

using namespace eng;

namespace {

// A store that records which keys reach "the file" together: the keys written
// since the last outermost endWrites() (or each alone, outside a bracket).
class GroupingPrefs final : public Prefs {
public:
    std::optional<std::int32_t> findInt(std::string_view k) const override { return mem_.findInt(k); }
    std::optional<std::string> findString(std::string_view k) const override { return mem_.findString(k); }
    void setInt(std::string_view k, std::int32_t v) override {
        mem_.setInt(k, v);
        wrote(k);
    }
    void setString(std::string_view k, std::string_view v) override {
        mem_.setString(k, v);
        wrote(k);
    }
    void erase(std::string_view k) override {
        mem_.erase(k);
        wrote(k);
    }
    bool hasKey(std::string_view k) const override { return mem_.hasKey(k); }
    void flush() override {}
    std::map<std::string, PrefValue> all() const override { return mem_.all(); }
    void beginWrites() override { ++depth_; }
    void endWrites() override {
        ASSERT_GT(depth_, 0);
        if (--depth_ == 0 && !open_.empty()) commits.push_back(std::exchange(open_, {}));
    }

    std::vector<std::vector<std::string>> commits;
    int depth() const { return depth_; }

private:
    void wrote(std::string_view k) {
        open_.emplace_back(k);
        if (depth_ == 0) commits.push_back(std::exchange(open_, {}));
    }
    MemoryPrefs mem_;
    std::vector<std::string> open_;
    int depth_ = 0;
};

class Writer : public BehaviourOf<Writer> {
public:
    static constexpr std::string_view kClassName = "Writer";
    void onEnable() override { engine().prefs().setInt("enabled", 1); }
    void start() override {
        engine().prefs().setInt("started", 1);
        startSequence(later());
    }
    void update() override {
        engine().prefs().setInt("updated", static_cast<int>(engine().time().frameCount));
        if (loadNext) {
            loadNext = false;
            engine().loadScene(1);
        }
    }
    Sequence later() {
        engine().prefs().setInt("seq1", 1);
        co_await waitFrame();
        engine().prefs().setInt("seq2", 1);
    }
    bool receive(std::string_view name, const MessageArg&) override {
        if (name != "Store") return false;
        engine().prefs().setInt("a", 1);
        engine().prefs().setString("b", "x");
        return true;
    }
    bool loadNext = false;
};

using Commits = std::vector<std::vector<std::string>>;

TEST(PrefsWriteGroups, EachFrameLoadAndOutsideMessageIsOneGroup) {
    setLogToStderr(false);
    GroupingPrefs prefs;
    Engine engine(prefs);
    engine.registerScene(0, [](Scene& s) { s.create("W").addBehaviour<Writer>(); });
    engine.registerScene(1, [](Scene& s) { s.create("W2").addBehaviour<Writer>(); });

    // A load outside a frame (the driver's "load").
    engine.loadScene(0);
    engine.applyPendingLoad();
    EXPECT_EQ(prefs.commits, (Commits{{"enabled"}}));

    // The first frame: start, its sequence's first step, update.
    prefs.commits.clear();
    engine.frame({});
    EXPECT_EQ(prefs.commits, (Commits{{"started", "seq1", "updated"}}));

    // A message from outside a frame.
    prefs.commits.clear();
    engine.send(engine.find("W"), "Store");
    EXPECT_EQ(prefs.commits, (Commits{{"a", "b"}}));

    // A frame that loads the next scene at its end carries the new scene's
    // first writes in the same group.
    prefs.commits.clear();
    engine.find("W")->getBehaviour<Writer>()->loadNext = true;
    engine.frame({});
    EXPECT_EQ(prefs.commits, (Commits{{"updated", "seq2", "enabled"}}));
    EXPECT_EQ(engine.sceneIndex(), 1);

    // A write outside everything is its own group; nothing is left open.
    prefs.commits.clear();
    prefs.setInt("driver", 1);
    EXPECT_EQ(prefs.commits, (Commits{{"driver"}}));
    EXPECT_EQ(prefs.depth(), 0);
    takeLogLines();
    setLogToStderr(true);
}

}  // namespace
