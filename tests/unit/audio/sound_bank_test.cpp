#include "sound_bank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

constexpr int kRate = 44100;

struct Expected {
    const char* name;
    float minSeconds;
    float maxSeconds;
    bool loop;
};

// What the game expects of each sound: its name, a length near the intended
// one, and whether the audio back end should loop it.
constexpr Expected kSounds[] = {
    {"click", 0.05f, 0.12f, false},      {"throw_pencil", 0.4f, 0.6f, false},
    {"throw_tool", 0.5f, 0.7f, false},   {"hit", 0.28f, 0.42f, false},
    {"miss", 0.4f, 0.6f, false},         {"star1", 0.5f, 0.7f, false},
    {"star2", 0.5f, 0.7f, false},        {"star3", 0.5f, 0.7f, false},
    {"music1", 16.0f, 24.0f, true},      {"music2", 16.0f, 24.0f, true},
};

TEST(SoundBank, NamesListEveryExpectedSoundAndNothingElse) {
    std::set<std::string> listed;
    for (auto n : scenes::soundNames()) listed.emplace(n);
    std::set<std::string> wanted;
    for (const auto& e : kSounds) wanted.emplace(e.name);
    EXPECT_EQ(listed, wanted);
    EXPECT_EQ(listed.size(), scenes::soundNames().size());  // no duplicates
    EXPECT_EQ(scenes::findSound("no_such_sound"), nullptr);
    EXPECT_EQ(scenes::findSound(""), nullptr);
}

TEST(SoundBank, EverySoundRendersCleanly) {
    for (const auto& e : kSounds) {
        SCOPED_TRACE(e.name);
        const eng::SoundRecipe* r = scenes::findSound(e.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->loop, e.loop);
        const float seconds = eng::durationSeconds(*r);
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);

        const auto s = eng::synthesize(*r, kRate);
        EXPECT_LE(std::abs(static_cast<double>(s.size()) - seconds * kRate), 1.0);
        ASSERT_GT(s.size(), 100u);

        double energy = 0.0;
        float peak = 0.0f;
        float biggestStep = 0.0f;
        for (std::size_t i = 0; i < s.size(); ++i) {
            ASSERT_TRUE(s[i] >= -1.0f && s[i] <= 1.0f) << i;
            peak = std::max(peak, std::abs(s[i]));
            energy += static_cast<double>(s[i]) * s[i];
            if (i > 0) biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
        }
        const double rms = std::sqrt(energy / static_cast<double>(s.size()));
        EXPECT_LT(peak, 0.9f);   // headroom: never near clipping
        EXPECT_GT(peak, 0.3f);   // and not too faint to hear
        EXPECT_GT(rms, 0.03);    // sound all along, not one blip in silence

        if (e.loop) {
            // The jump from the last sample back to the first is no bigger
            // than the steps inside the music itself: no click at the seam.
            EXPECT_LE(std::abs(s.front() - s.back()), biggestStep);
        } else {
            EXPECT_LT(std::abs(s.front()), 0.01f);
            EXPECT_LT(std::abs(s.back()), 0.01f);
        }
    }
}

TEST(SoundBank, StarChimesRiseFromOneToThree) {
    // The first bell note of each chime sets its pitch; count its crossings.
    auto firstNoteCrossings = [](const char* name) {
        const auto s = eng::synthesize(*scenes::findSound(name), kRate);
        int count = 0;
        for (std::size_t i = 1; i < static_cast<std::size_t>(0.07 * kRate); ++i) {
            if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++count;
        }
        return count;
    };
    const int one = firstNoteCrossings("star1");
    const int two = firstNoteCrossings("star2");
    const int three = firstNoteCrossings("star3");
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
}

}  // namespace
