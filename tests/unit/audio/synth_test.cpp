/*
 * Checks the synthesizer by measuring the samples it returns: sign changes over a time window give
 * the pitch, and the largest magnitude gives the loudness. The tests build a recipe around a
 * nearly flat instrument, render it and allow the measurements a small tolerance. Note names, note
 * text and the bytes of a WAV file are compared with tables of expected values. The log is shared
 * state, so a test that counts its lines empties it first and turns output to stderr on again at
 * the end.
 */
#include "eng/log.hpp"
#include "eng/synth.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The helpers below turn seconds into sample indexes with this rate, so they only fit sounds
// rendered at it.
constexpr int kRate = 44100;

// Sign changes between samples in [from, to) seconds, ignoring exact zeros.
int crossings(const std::vector<float>& s, double from, double to) {
    // Only the upper end is clamped to the buffer: a window reaching past the sound is cut short,
    // and one that starts past it counts nothing.
    const auto a = static_cast<std::size_t>(from * kRate);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * kRate));
    int count = 0;
    int last = 0;
    for (std::size_t i = a; i < b; ++i) {
        // The last nonzero sign is remembered, so +, 0, - counts once and +, 0, + not at all. A
        // steady tone crosses zero twice a period, hence the expected 2 * Hz * seconds in the
        // tests.
        const int sign = s[i] > 0.0f ? 1 : (s[i] < 0.0f ? -1 : 0);
        if (sign != 0 && last != 0 && sign != last) ++count;
        if (sign != 0) last = sign;
    }
    return count;
}

// Largest magnitude in [from, to) seconds. An empty window gives 0 as well, so a check for silence
// needs a window inside the sound.
float loudest(const std::vector<float>& s, double from, double to) {
    const auto a = static_cast<std::size_t>(from * kRate);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * kRate));
    float m = 0.0f;
    for (std::size_t i = a; i < b; ++i) m = std::max(m, std::abs(s[i]));
    return m;
}

// A voice with a steady level between two edges of 1 ms. The release comes after the note's own
// length, which makes a tone of 1 s last 1.001 s.
eng::Instrument plain(eng::Wave wave) {
    return eng::Instrument{.wave = wave, .volume = 0.5f, .envelope = {0.001f, 0.0f, 1.0f, 0.001f}};
}

TEST(NoteNames, ReadNamesAndRejectOthers) {
    // -1 marks a name to refuse. Sharps and flats may cross the octave: B#3 is one above B3 (59),
    // so 60. The result has to stay within 0 to 127, so G9 passes at 127 while G#9 (128) and Cb-1
    // (-1) fail.
    const std::pair<const char*, int> cases[] = {
        {"C4", 60}, {"A4", 69}, {"c4", 60}, {"C#5", 73}, {"Bb3", 58}, {"bb3", 58},
        {"C-1", 0}, {"G9", 127}, {"B#3", 60}, {"Cb4", 59}, {"E10", -1}, {"G#9", -1},
        {"Cb-1", -1}, {"H2", -1}, {"C", -1}, {"", -1}, {"C4x", -1}, {"#4", -1}, {"C123", -1},
    };
    for (const auto& [name, midi] : cases) {
        const auto got = eng::noteNumber(name);
        if (midi < 0) {
            EXPECT_FALSE(got.has_value()) << name;
        } else {
            // Has to stop the test here, as the next line dereferences the optional.
            ASSERT_TRUE(got.has_value()) << name;
            EXPECT_EQ(*got, midi) << name;
        }
    }
    EXPECT_FLOAT_EQ(eng::noteHz(69), 440.0f);
    // Nine semitones below A4: 440 * 2^(-9/12) = 261.6256.
    EXPECT_NEAR(eng::noteHz(60), 261.6256f, 1e-3f);
}

TEST(NoteText, ParsesNotesRestsAndKeepsTimingOfBadTokens) {
    eng::setLogToStderr(false);
    eng::takeLogLines();
    // A token is note:beats:velocity, and beats and velocity are 1 when left out. H9:1.5 becomes a
    // rest that keeps its 1.5 beats, so later notes stay in time; E4:x has no readable length and
    // becomes a rest of one beat.
    const auto notes = eng::parseNotes("C4:0.5  r:2 60:1:0.6 -:0.25 H9:1.5 Q 128:1 E4:x A4:1:2:3\tG4");
    eng::setLogToStderr(true);
    const struct {
        int midi;
        float beats;
        float velocity;
    } want[] = {{60, 0.5f, 1.0f}, {-1, 2.0f, 1.0f},  {60, 1.0f, 0.6f}, {-1, 0.25f, 1.0f}, {-1, 1.5f, 1.0f},
                {-1, 1.0f, 1.0f}, {-1, 1.0f, 1.0f}, {-1, 1.0f, 1.0f}, {-1, 1.0f, 1.0f},   {67, 1.0f, 1.0f}};
    ASSERT_EQ(notes.size(), std::size(want));
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].midi, want[i].midi) << i;
        EXPECT_FLOAT_EQ(notes[i].beats, want[i].beats) << i;
        EXPECT_FLOAT_EQ(notes[i].velocity, want[i].velocity) << i;
    }
    const auto lines = eng::takeLogLines();
    // One line for each bad token: H9:1.5, Q, 128:1, E4:x and A4:1:2:3.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("\"H9:1.5\""), std::string::npos) << lines[0];
}

TEST(Synth, SineToneHasItsPitchAndLength) {
    eng::SoundRecipe r{.tones = {{plain(eng::Wave::Sine), 0.0f, 1.0f, 440.0f, 440.0f}}};
    EXPECT_NEAR(eng::durationSeconds(r), 1.001f, 1e-6f);
    const auto s = eng::synthesize(r, kRate);
    EXPECT_EQ(s.size(), 44144u);  // lround(1.001 * 44100)
    EXPECT_NEAR(crossings(s, 0.01, 0.99), 2 * 440 * 0.98, 2.0);
    EXPECT_NEAR(loudest(s, 0.0, 2.0), 0.7f, 1e-4f);  // scaled to the recipe's peak

    // A slide from 220 to 880 Hz moves evenly in musical steps: 440 Hz half way.
    r.tones[0].fromHz = 220.0f;
    r.tones[0].toHz = 880.0f;
    const auto slide = eng::synthesize(r, kRate);
    // The pitch at t seconds is 220 * 4^t, so short windows are used, in which it hardly moves.
    // The first runs from 220 to about 236 Hz, which is 22 to 24 crossings.
    EXPECT_NEAR(crossings(slide, 0.0, 0.05), 2 * 0.05 * 226, 2.0);
    EXPECT_NEAR(crossings(slide, 0.45, 0.55), 2 * 0.1 * 440, 2.0);
    EXPECT_NEAR(crossings(slide, 0.95, 1.0), 2 * 0.05 * 858, 3.0);
}

TEST(Synth, InstrumentSlideAndTremoloShapeEachVoice) {
    // Slide: the voice starts an octave up and glides down to 220 Hz in 0.2 s.
    eng::Instrument thump = plain(eng::Wave::Sine);
    thump.slideSemitones = 12.0f;
    thump.slideSeconds = 0.2f;
    const auto slid = eng::synthesize({.tones = {{thump, 0.0f, 0.5f, 220.0f, 220.0f}}}, kRate);
    // In 0.05 s the voice falls 3 of its 12 semitones, from 440 to 370 Hz. The mean is about 404
    // Hz, and 2 * 404 * 0.05 = 40.4.
    EXPECT_NEAR(crossings(slid, 0.0, 0.05), 40.4, 2.0);
    EXPECT_NEAR(crossings(slid, 0.3, 0.5), 2 * 220 * 0.2, 2.0);

    // Tremolo at 10 Hz, full depth: silent at 0.05 s, full at 0.1 s.
    eng::Instrument pulse = plain(eng::Wave::Sine);
    pulse.tremoloHz = 10.0f;
    pulse.tremoloDepth = 1.0f;
    const auto pulsed = eng::synthesize({.tones = {{pulse, 0.0f, 0.5f, 440.0f, 440.0f}}}, kRate);
    // Compared as a ratio, because rendering scales the whole sound to its peak.
    EXPECT_LT(loudest(pulsed, 0.046, 0.054), 0.05f * loudest(pulsed, 0.09, 0.11));
}

TEST(Synth, EveryWaveStaysInRangeAndLoudVoicesAreScaledToThePeak) {
    for (auto wave : {eng::Wave::Sine, eng::Wave::Square, eng::Wave::Triangle, eng::Wave::Saw, eng::Wave::Noise}) {
        eng::Instrument loud = plain(wave);
        // Three overlapping voices at volume 5 would go far past 1, so only the final scaling can
        // bring the loudest sample to 0.8.
        loud.volume = 5.0f;
        eng::SoundRecipe r{.tones = {{loud, 0.0f, 0.3f, 300.0f, 300.0f},
                                     {loud, 0.1f, 0.3f, 450.0f, 450.0f},
                                     {loud, 0.1f, 0.3f, 600.0f, 600.0f}},
                           .peak = 0.8f};
        const auto s = eng::synthesize(r, kRate);
        ASSERT_FALSE(s.empty());
        EXPECT_NEAR(loudest(s, 0.0, 1.0), 0.8f, 1e-4f) << static_cast<int>(wave);
    }
}

TEST(Synth, LowPassTakesTheEdgeOffASquare) {
    // Bend of the wave from sample to sample against its level: sharp edges
    // bend hard, a rounded wave hardly at all.
    auto roughness = [](const std::vector<float>& s) {
        double bend = 0.0;
        double level = 0.0;
        for (std::size_t i = 1; i + 1 < s.size(); ++i) {
            // The second difference is 0 on a straight line. A jump from -1 to 1 adds 2 on each
            // side of the edge.
            bend += std::abs(s[i + 1] - 2.0f * s[i] + s[i - 1]);
            level += std::abs(s[i]);
        }
        // Dividing by the level makes the figure independent of how loud each sound was scaled.
        return bend / level;
    };
    eng::Instrument open = plain(eng::Wave::Square);
    eng::Instrument muffled = open;
    muffled.lowPassHz = 400.0f;
    const auto a = eng::synthesize({.tones = {{open, 0.0f, 0.5f, 220.0f, 220.0f}}}, kRate);
    const auto b = eng::synthesize({.tones = {{muffled, 0.0f, 0.5f, 220.0f, 220.0f}}}, kRate);
    EXPECT_GT(roughness(a), 5.0 * roughness(b));
    EXPECT_NEAR(crossings(b, 0.1, 0.4), 2 * 220 * 0.3, 2.0);  // the pitch survives the filter
}

TEST(Synth, TrackPlaysNotesOnTheBeatAndLoopWrapsTheTail) {
    eng::Instrument ins = plain(eng::Wave::Sine);
    ins.envelope.release = 0.25f;
    // 120 beats a minute, half a second a beat: silence, A4, silence, A5.
    eng::SoundRecipe r{.bpm = 120.0f, .tracks = {{ins, eng::parseNotes("r A4 r A5:0.5"), 1.0f}}};
    // The track has 1 + 1 + 1 + 0.5 = 3.5 beats of 0.5 s, so 1.75 s, and the last release adds
    // 0.25 s.
    EXPECT_NEAR(eng::durationSeconds(r), 1.75f + 0.25f, 1e-6f);
    const auto once = eng::synthesize(r, kRate);
    EXPECT_EQ(loudest(once, 0.0, 0.5), 0.0f);
    EXPECT_NEAR(crossings(once, 0.5, 1.0), 2 * 440 * 0.5, 2.0);
    EXPECT_GT(loudest(once, 1.0, 1.1), 0.1f);  // the release rings on
    // A4 ends at 1.0 s and its release at 1.25 s; the window starts a little later.
    EXPECT_EQ(loudest(once, 1.26, 1.5), 0.0f);  // then silence until the next note
    EXPECT_NEAR(crossings(once, 1.5, 1.75), 2 * 880 * 0.25, 2.0);

    // Looping: the sound is exactly the track's length and the last note's
    // release sounds again over the start.
    r.loop = true;
    EXPECT_NEAR(eng::durationSeconds(r), 1.75f, 1e-6f);
    const auto loop = eng::synthesize(r, kRate);
    EXPECT_EQ(loop.size(), static_cast<std::size_t>(std::lround(1.75 * kRate)));
    // A5 ends with the track at 1.75 s, so its release of 0.25 s wraps to the start and keeps the
    // pitch of 880 Hz there.
    EXPECT_NEAR(crossings(loop, 0.0, 0.24), 2 * 880 * 0.24, 3.0);
    EXPECT_EQ(loudest(loop, 0.26, 0.5), 0.0f);
    float biggestStep = 0.0f;
    for (std::size_t i = 1; i < loop.size(); ++i) biggestStep = std::max(biggestStep, std::abs(loop[i] - loop[i - 1]));
    // Played in a loop, the last sample is followed by the first, so this step must not stand out.
    EXPECT_LE(std::abs(loop.front() - loop.back()), biggestStep);
}

TEST(Synth, UnusableInputGivesSilenceAndALogLine) {
    eng::setLogToStderr(false);
    eng::takeLogLines();
    eng::SoundRecipe r{.tones = {{plain(eng::Wave::Sine), 0.0f, 0.1f, 440.0f, 440.0f}}};
    EXPECT_TRUE(eng::synthesize(r, 0).empty());
    EXPECT_EQ(eng::takeLogLines().size(), 1u);

    eng::SoundRecipe noTempo{.bpm = 0.0f, .tracks = {{plain(eng::Wave::Sine), eng::parseNotes("A4"), 1.0f}}};
    // Without a tempo a beat has no length, so the track lasts 0 s.
    EXPECT_EQ(eng::durationSeconds(noTempo), 0.0f);
    EXPECT_TRUE(eng::synthesize(noTempo, kRate).empty());
    EXPECT_EQ(eng::takeLogLines().size(), 1u);

    // Negative lengths count as nothing; no sample comes out of range.
    eng::SoundRecipe odd{.tones = {{plain(eng::Wave::Saw), -1.0f, -0.5f, 440.0f, 440.0f},
                                   {plain(eng::Wave::Saw), 0.0f, 0.1f, -5.0f, 440.0f}}};
    // Only the second tone counts: 0.1 s and 1 ms of release.
    EXPECT_NEAR(eng::durationSeconds(odd), 0.101f, 1e-6f);
    for (float v : eng::synthesize(odd, kRate)) ASSERT_EQ(v, 0.0f);
    eng::setLogToStderr(true);
}

TEST(Wav, HeaderAndSamplesAre16BitPcmMono) {
    const testing_support::TempDir dir{"synth"};
    const auto path = (dir / "sound.wav").string();
    ASSERT_TRUE(eng::writeWav(path, {0.0f, 1.0f, -1.0f, 0.5f, 2.0f}, 22050));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(b.size(), 44u + 10u);
    auto u32 = [&](std::size_t at) {
        // WAV numbers are little-endian; putting them together byte by byte works whatever the
        // host's byte order.
        return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
    };
    auto i16 = [&](std::size_t at) { return static_cast<std::int16_t>(b[at] | b[at + 1] << 8); };
    auto tag = [&](std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
    EXPECT_EQ(tag(0), "RIFF");
    // The RIFF size leaves out the first 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(u32(4), 36u + 10u);
    EXPECT_EQ(tag(8), "WAVE");
    EXPECT_EQ(tag(12), "fmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(i16(20), 1);  // PCM
    EXPECT_EQ(i16(22), 1);  // mono
    EXPECT_EQ(u32(24), 22050u);
    // Bytes per second: 22050 samples of 2 bytes.
    EXPECT_EQ(u32(28), 44100u);
    EXPECT_EQ(i16(32), 2);
    EXPECT_EQ(i16(34), 16);
    EXPECT_EQ(tag(36), "data");
    EXPECT_EQ(u32(40), 10u);
    // Samples are scaled by 32767 and rounded, so 0.5 (16383.5) gives 16384; 2.0 is clamped to
    // full scale.
    const std::int16_t want[] = {0, 32767, -32767, 16384, 32767};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(i16(44 + 2 * i), want[i]) << i;

    eng::setLogToStderr(false);
    eng::takeLogLines();
    EXPECT_FALSE(eng::writeWav("/nonexistent-dir/x.wav", {0.0f}, 22050));
    EXPECT_EQ(eng::takeLogLines().size(), 1u);
    eng::setLogToStderr(true);
}

}  // namespace
