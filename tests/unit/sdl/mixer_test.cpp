/*
 * Checks the mixer from its bare sum of voices up to a real sound device. sync compares the
 * engine's audio sources with the voices that sound and starts, stops or rescales them; render
 * then fills a buffer with the next samples and moves the voices on. Most tests switch the device
 * off and pull samples themselves, which makes the output exact. The order matters: a change to a
 * source is heard only after the next sync.
 */
#if defined(SUMSIEGE_HAVE_SDL)
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "sdl/mixer.hpp"
#include "sdl_support.hpp"

namespace {

using namespace sdl_test;

// Sample i is step * (i + 1), so no two samples are alike and the first is not zero: a single
// value tells where a voice stands and that it is not silence.
sdl::Samples ramp(std::size_t n, float step) {
    auto v = std::make_shared<std::vector<float>>(n);
    for (std::size_t i = 0; i < n; ++i) (*v)[i] = step * float(i + 1);
    return v;
}

TEST(MixVoices, SumsVoicesAtTheirGainsLoopsAndClips) {
    sdl::Voice a{ramp(4, 0.1f), 0, 0.5f, false};  // 0.1 0.2 0.3 0.4, then nothing
    sdl::Voice b{ramp(3, 0.2f), 1, 0.25f, true};  // from 0.4: 0.4 0.6 | 0.2 0.4 0.6 | 0.2
    sdl::Voice loud{std::make_shared<std::vector<float>>(6, 0.9f), 0, 1, false};
    // A looping voice without samples has no length to wrap at, so it must be passed over.
    sdl::Voice silent{nullptr, 0, 1, true};
    std::vector<float> out(6, 99.0f);  // stale data gets cleared
    std::vector<sdl::Voice*> voices{&a, &b, &silent};
    sdl::mixVoices(out, voices);
    // The first value is 0.1 * 0.5 from a plus 0.4 * 0.25 from b. From the fifth on a has ended
    // and b is alone, with 0.6 * 0.25 and then 0.2 * 0.25.
    const float want[] = {0.05f + 0.1f, 0.1f + 0.15f, 0.15f + 0.05f, 0.2f + 0.1f, 0.15f, 0.05f};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(out[i], want[i], 1e-6f) << i;
    EXPECT_TRUE(a.finished());
    // It began at 1 and gave 6 samples: 7 wrapped at length 3 is 1, so the next mix goes on from
    // 0.4.
    EXPECT_EQ(b.position, 1u);

    std::vector<sdl::Voice*> two{&loud, &b};
    b.gain = 1;
    sdl::mixVoices(out, two);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "0.9 + 0.4 is clipped";
    EXPECT_TRUE(loud.finished());
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::takeLogLines();
    }
    void TearDown() override { eng::setLogToStderr(true); }

    // beep and asked come before the mixer because its callback reads both; members are destroyed
    // in reverse order, so they also outlive it.
    sdl::Samples beep = ramp(1000, 0.0005f);
    int asked = 0;
    // Gives samples for one name and null for others, and counts the questions. The false leaves
    // out the device, so nothing but pull moves the voices.
    sdl::Mixer mixer{[this](const std::string& clip) -> sdl::Samples {
                         ++asked;
                         return clip == "beep" ? beep : nullptr;
                     },
                     false};
    std::vector<float> pull(std::size_t n) {
        std::vector<float> out(n);
        mixer.render(out);
        return out;
    }
};

TEST_F(MixerTest, MirrorsPlayRestartStopAndVolume) {
    eng::AudioSource* src = nullptr;
    eng::GameObject* obj = nullptr;
    SceneHost host([&](eng::Scene& s) {
        obj = &s.create("speaker");
        src = &obj->addAudio();
        src->clip = "beep";
        src->clipLength = 1.0f;
        src->volume = 0.5f;
    });
    // The gain is the source's volume times the master volume, here 0.5 * 0.8 = 0.4.
    host.engine.setMasterVolume(0.8f);
    mixer.sync(host.engine);
    EXPECT_EQ(pull(10), std::vector<float>(10, 0.0f)) << "not playing yet";

    src->play();
    host.frame();  // playback advances a frame, yet the sound starts at its beginning
    mixer.sync(host.engine);
    auto out = pull(100);
    for (std::size_t i = 0; i < 100; ++i) ASSERT_NEAR(out[i], (*beep)[i] * 0.4f, 1e-6f) << i;

    host.frame();
    mixer.sync(host.engine);
    // Sample 100 follows the 100 already pulled: the mixer keeps its own place and does not jump
    // to the source's position at each sync.
    EXPECT_NEAR(pull(1)[0], (*beep)[100] * 0.4f, 1e-6f) << "a later frame continues";

    src->volume = 1;
    host.engine.setMasterVolume(0.5f);
    src->play();  // a new play restarts
    mixer.sync(host.engine);
    EXPECT_NEAR(pull(1)[0], (*beep)[0] * 0.5f, 1e-6f);
    EXPECT_EQ(mixer.sounding(), 1u);

    src->stop();
    mixer.sync(host.engine);
    EXPECT_EQ(pull(10), std::vector<float>(10, 0.0f));

    // The source is told to play, but the inactive object wins.
    src->play();
    obj->setActive(false);  // an inactive object is silent
    mixer.sync(host.engine);
    EXPECT_EQ(pull(10), std::vector<float>(10, 0.0f));
    EXPECT_EQ(asked, 1) << "samples are asked for once per clip";
}

TEST_F(MixerTest, AResumedSourceContinuesWhereItsPlaybackIs) {
    eng::AudioSource* src = nullptr;
    SceneHost host([&](eng::Scene& s) {
        src = &s.create("music").addAudio();
        src->clip = "beep";
        // The clip is given the length of its 1000 samples, so that the source's position and the
        // sample index agree.
        src->clipLength = 1000.0f / sdl::Mixer::kSampleRate;
        src->loop = true;
    });
    src->play();
    src->position = 500.0f / sdl::Mixer::kSampleRate;  // seen for the first time mid-way
    mixer.sync(host.engine);
    // 600 samples from 500 on run over the end: 500 remain, up to index 999, and the next is
    // sample 0 again.
    auto out = pull(600);
    EXPECT_NEAR(out[0], (*beep)[500], 1e-6f);
    EXPECT_NEAR(out[499], (*beep)[999], 1e-6f);
    EXPECT_NEAR(out[500], (*beep)[0], 1e-6f) << "a looping source wraps";
}

TEST_F(MixerTest, AnUnknownClipIsSilentAndLoggedOnce) {
    eng::AudioSource* src = nullptr;
    SceneHost host([&](eng::Scene& s) {
        src = &s.create("speaker").addAudio();
        src->clip = "nothing";
        src->loop = true;
    });
    src->play();
    // The source still plays at the second sync, so a mixer that did not remember the failure
    // would log it again.
    mixer.sync(host.engine);
    mixer.sync(host.engine);
    EXPECT_EQ(pull(10), std::vector<float>(10, 0.0f));
    auto lines = eng::takeLogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Audio: no sound for clip \"nothing\""), 1);
}

// A spoken sentence's sound is asked for when its play starts, kept while it
// plays, and let go after: each sentence is a new clip, heard once.
TEST(MixerSpokenClips, AreAskedForAtTheirStartAndNotKept) {
    // The names are kept in order and not just counted, since the third question must be for the
    // first clip again.
    std::vector<std::string> asked;
    sdl::Mixer mixer(
        [&](const std::string& clip) -> sdl::Samples {
            asked.push_back(clip);
            return ramp(100, 0.001f);
        },
        false);
    eng::AudioSource* src = nullptr;
    SceneHost host([&](eng::Scene& s) { src = &s.create("Glasno").addAudio(); });
    for (const char* clip : {"speech/1", "speech/2"}) {
        src->clip = clip;
        src->clipLength = 1.0f;
        src->play();
        // Two syncs during one play must ask once. EspeakSpeech hands its samples over a single
        // time, so a second question would find nothing.
        mixer.sync(host.engine);
        mixer.sync(host.engine);
        std::vector<float> out(2);
        mixer.render(out);
        EXPECT_NEAR(out[1], 0.002f, 1e-6f) << clip << " plays from its start";
        // The sync after the stop is what ends the voice and lets its samples go.
        src->stop();
        mixer.sync(host.engine);
    }
    src->clip = "speech/1";
    src->play();
    mixer.sync(host.engine);
    EXPECT_EQ(asked, (std::vector<std::string>{"speech/1", "speech/2", "speech/1"}))
        << "asked once per play, never from a cache";
}

TEST(MixerDevice, WithoutASoundDeviceItLogsAndRunsSilent) {
    eng::setLogToStderr(false);
    eng::takeLogLines();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // Built without the second argument, so this mixer tries to open a device. The block ends
        // its life before the driver is changed below.
        sdl::Mixer mixer([](const std::string&) { return ramp(10, 0.1f); });
        EXPECT_FALSE(mixer.hasDevice());
        SceneHost host([](eng::Scene& s) { s.create("a").addAudio().clip = "x"; });
        mixer.sync(host.engine);
        auto lines = eng::takeLogLines();
        // The sync after the failed opening adds no line of its own: the missing device is
        // reported once.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("no sound device"), std::string::npos) << lines[0];
    }
    useDummyDrivers();
    sdl::Mixer withDevice([](const std::string&) { return ramp(10, 0.1f); });
    EXPECT_TRUE(withDevice.hasDevice()) << "the dummy driver counts as a device";
    eng::setLogToStderr(true);
}

}  // namespace
#endif
