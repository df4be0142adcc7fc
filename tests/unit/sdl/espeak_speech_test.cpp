/*
 * Checks the parts of speech one by one and then together: finding a program, running it under a
 * time limit, decoding its output, and EspeakSpeech, which offers the finished sound to a caller.
 * A request returns an id at once, take is polled with that id until it holds a value, and samples
 * then hands over the sound that the clip names. The last test runs the real espeak-ng and is
 * skipped where that is not installed; the others get by with sh or with bytes built here.
 */
#if defined(SUMSIEGE_HAVE_SDL)
// The desktop voice: the program looked up on a search path, run with its
// text on standard input, its WAV read back and resampled for the mixer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "eng/log.hpp"
#include "sdl/espeak_speech.hpp"

namespace {

// getenv gives null when the variable is unset, and a string must not be built from null, so that
// case becomes an empty path.
std::string searchPath() {
    const char* p = std::getenv("PATH");
    return p ? p : "";
}

// A WAV as a program writes it to a pipe, with a header's length or none.
std::string wav(int rate, int channels, const std::vector<std::int16_t>& frames, bool streamed) {
    // WAV fields are little-endian, so the lowest byte goes first whatever the order of the host.
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    std::string data;
    // Each sample is repeated for every channel, so stereo doubles the data but must decode to the
    // same number of samples.
    for (std::int16_t f : frames)
        for (int c = 0; c < channels; ++c) data += u16(static_cast<std::uint16_t>(f));
    // The streamed length is far larger than the data that follows, and 36 added to it still fits
    // in 32 bits.
    const std::uint32_t size = streamed ? 0x7FFFFFFFu : static_cast<std::uint32_t>(data.size());
    return "RIFF" + u32(36 + size) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(static_cast<std::uint16_t>(channels)) +
           u32(static_cast<std::uint32_t>(rate)) + u32(static_cast<std::uint32_t>(rate * 2 * channels)) +
           u16(static_cast<std::uint16_t>(2 * channels)) + u16(16) + "data" + u32(size) + data;
}

TEST(DecodeWav, ReadsSixteenBitPcmAndResamplesIt) {
    // Full scale is 32768, so 16384 becomes 0.5 and 8192 becomes 0.25. At twice the rate the value
    // between -0.5 and 0.25 is -0.125, and the last sample, having no follower, is repeated.
    const std::vector<std::int16_t> frames{0, 16384, -16384, 8192};
    struct Case {
        const char* what;
        std::string bytes;
        int rate;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {"same rate", wav(44100, 1, frames, false), 44100, {0, 0.5f, -0.5f, 0.25f}},
        {"from a pipe: the data runs to the end", wav(44100, 1, frames, true), 44100, {0, 0.5f, -0.5f, 0.25f}},
        {"twice the rate: every other sample lies halfway", wav(22050, 1, frames, false), 44100,
         {0, 0.25f, 0.5f, 0, -0.5f, -0.125f, 0.25f, 0.25f}},
        {"stereo: the first channel", wav(44100, 2, frames, false), 44100, {0, 0.5f, -0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = sdl::decodeWav(c.bytes, c.rate);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->size(), c.expected.size());
        for (std::size_t i = 0; i < out->size(); ++i) EXPECT_NEAR((*out)[i], c.expected[i], 1e-4f) << i;
    }
    // The third input is a good file but for its format tag at byte 20, which is 3 where PCM has
    // 1. The explicit length 2 keeps the zero byte in the string.
    for (const std::string& bad : {std::string("RIFF"), std::string("not a wav at all"),
                                  wav(44100, 1, frames, false).replace(20, 2, std::string("\x03\x00", 2))})
        EXPECT_FALSE(sdl::decodeWav(bad, 44100)) << "no such WAV";
}

TEST(RunProgram, GivesTheOutputOfAProgramThatEndsWell) {
    const std::string sh = sdl::findProgram("sh", searchPath());
    ASSERT_FALSE(sh.empty());
    EXPECT_EQ(sdl::runProgram(sh, {"-c", "tr a-z A-Z"}, "the text goes in on stdin", 5),
              std::optional<std::string>("THE TEXT GOES IN ON STDIN"));
    // What was printed before the failure is dropped too: half an output is no output.
    EXPECT_FALSE(sdl::runProgram(sh, {"-c", "echo half; exit 3"}, "", 5)) << "an error status";
    // 200000 bytes are more than a Linux pipe holds by default, so the write cannot be finished
    // before the shell closes its end.
    EXPECT_EQ(sdl::runProgram(sh, {"-c", "exec 0<&-; echo read nothing"}, std::string(200000, 'x'), 5),
              std::optional<std::string>("read nothing\n"))
        << "a program that leaves its input unread ends the write, not the game";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(sdl::runProgram(sh, {"-c", "sleep 30"}, "", 0.3)) << "stopped at its limit";
    // The bound lies below the 30 seconds of sleep, so it shows that the program was cut off and
    // not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(sdl::runProgram("/no/such/program", {}, "", 5));
    EXPECT_EQ(sdl::findProgram("sh", "/no/such/dir::"), "");
}

TEST(EspeakSpeech, WithoutTheProgramNothingCanBeSpoken) {
    eng::setLogToStderr(false);
    // Drops lines left by earlier tests, so that the one line counted below comes from this
    // object.
    eng::takeLogLines();
    sdl::EspeakSpeech speech("/no/such/dir");
    EXPECT_FALSE(speech.available());
    const std::uint64_t id = speech.request({"7 plus 8", "local_en", "en"});
    // A default clip inside the optional means finished without a sound; an empty optional would
    // mean not ready and keep a caller polling.
    EXPECT_EQ(speech.take(id), std::optional<eng::SpokenClip>(eng::SpokenClip{}));
    const auto lines = eng::takeLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no espeak-ng"), std::string::npos);
    eng::setLogToStderr(true);
}

TEST(EspeakSpeech, MakesTheSoundOfASentenceAwayFromTheCaller) {
    if (sdl::findProgram("espeak-ng", searchPath()).empty()) GTEST_SKIP() << "espeak-ng is not installed";
    sdl::EspeakSpeech speech(searchPath());
    ASSERT_TRUE(speech.available());
    const std::uint64_t id = speech.request({"7 times 8 is ... 54, 56 or 48?", "local_en", "en"});
    std::optional<eng::SpokenClip> clip;
    // Polls for about 10 seconds at most, 1000 times 10 ms, and stops as soon as the clip is
    // there.
    for (int i = 0; i < 1000 && !clip; ++i) {
        clip = speech.take(id);
        if (!clip) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->clip, "speech/" + std::to_string(id));
    EXPECT_GT(clip->seconds, 1.0f) << "a sentence of eight words";
    EXPECT_LT(clip->seconds, 10.0f);
    const sdl::Samples s = speech.samples(clip->clip);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), static_cast<std::size_t>(clip->seconds * sdl::Mixer::kSampleRate + 0.5f));
    EXPECT_GT(*std::max_element(s->begin(), s->end()), 0.05f) << "it is not silence";
    EXPECT_FALSE(speech.samples(clip->clip)) << "handed to the mixer once";
    EXPECT_EQ(speech.take(id), std::optional<eng::SpokenClip>(eng::SpokenClip{})) << "and its clip once";
}

}  // namespace
#endif
