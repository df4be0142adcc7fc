/*
 * Describes the game's effects and its two looping tunes as recipes for a synthesiser, with no
 * recorded samples. An effect is a handful of tones with their own start and hold times; a tune is
 * a set of parallel tracks parsed from note strings, which have to add up to the same number of
 * beats. The recipes are built together at the first lookup and kept in one static table, which
 * findSound searches by name and hands out by pointer. The list of names is a separate constant
 * array, so asking for it builds nothing.
 */
#include "sound_bank.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace scenes {
namespace {

using eng::Envelope;
using eng::Instrument;
using eng::SoundRecipe;
using eng::Tone;
using eng::Track;
using eng::Wave;

// Has to be kept in step with the keys in bank() by hand, since nothing compares the two. A name
// found only here would be listed, yet findSound would return null for it. The size is fixed too:
// with fewer than ten names the array still compiles and ends in empty ones.
constexpr std::array<std::string_view, 10> kNames = {
    "click", "throw_pencil", "throw_tool", "hit", "miss",
    "star1", "star2", "star3", "music1", "music2",
};

// Takes two frequencies so that one tone can glide: hit drops from 520 to 110 Hz. For a steady
// pitch pass the same value twice, as star does.
Tone tone(Instrument ins, float start, float hold, float fromHz, float toHz) {
    return Tone{ins, start, hold, fromHz, toHz};
}

// Puts a space after each copy, the last one included, so that results can be appended to one
// another without two notes running together. A count of zero or less gives an empty string.
std::string repeat(std::string_view part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += part;
        out += ' ';
    }
    return out;
}

// --- effects -----------------------------------------------------------------

SoundRecipe click() {
    Instrument blip{.wave = Wave::Sine, .volume = 0.6f, .envelope = {0.002f, 0.025f, 0.3f, 0.05f}};
    Instrument tick{.wave = Wave::Noise,
                    .volume = 0.25f,
                    .envelope = {0.001f, 0.01f, 0.0f, 0.02f},
                    .lowPassHz = 4000.0f};
    // Both tones start at 0, so the noise lands on the front of the blip and the two are heard as
    // one click.
    return SoundRecipe{.tones = {tone(blip, 0.0f, 0.03f, 1800.0f, 1150.0f),
                                 tone(tick, 0.0f, 0.01f, 9000.0f, 9000.0f)},
                       .peak = 0.6f};
}

SoundRecipe throwPencil() {
    // The plucked bowstring: a bright saw that drops onto its pitch and wobbles.
    Instrument twang{.wave = Wave::Saw,
                     .volume = 0.45f,
                     .envelope = {0.002f, 0.15f, 0.15f, 0.2f},
                     .lowPassHz = 1600.0f,
                     .slideSemitones = 5.0f,
                     .slideSeconds = 0.025f,
                     .vibratoHz = 9.0f,
                     .vibratoSemitones = 0.3f};
    Instrument body{.wave = Wave::Triangle, .volume = 0.35f, .envelope = {0.002f, 0.12f, 0.1f, 0.2f}};
    // The pencil flying off: noise whose grain rises, swelling and fading.
    Instrument whoosh{.wave = Wave::Noise,
                      .volume = 0.3f,
                      .envelope = {0.12f, 0.1f, 0.6f, 0.2f},
                      .lowPassHz = 3200.0f};
    // The body sounds an octave under the twang, 98 Hz against 196. The whoosh starts 0.05 later
    // and is held until 0.3, so the string is heard before the flight.
    return SoundRecipe{.tones = {tone(twang, 0.0f, 0.12f, 196.0f, 185.0f),
                                 tone(body, 0.0f, 0.1f, 98.0f, 92.0f),
                                 tone(whoosh, 0.05f, 0.25f, 1500.0f, 7000.0f)},
                       .peak = 0.65f};
}

SoundRecipe throwTool() {
    // A spinning tool: the whoosh pulses as it turns over in the air.
    Instrument whoosh{.wave = Wave::Noise,
                      .volume = 0.5f,
                      .envelope = {0.1f, 0.1f, 0.8f, 0.25f},
                      .lowPassHz = 2800.0f,
                      .tremoloHz = 13.0f,
                      .tremoloDepth = 0.8f};
    // Shares the whoosh's 13 Hz tremolo, start and hold, so the two pulse together, about four and
    // a half times while held. Change the rate in both, or they drift apart.
    Instrument whirr{.wave = Wave::Triangle,
                     .volume = 0.12f,
                     .envelope = {0.08f, 0.1f, 0.7f, 0.25f},
                     .tremoloHz = 13.0f,
                     .tremoloDepth = 0.9f};
    return SoundRecipe{.tones = {tone(whoosh, 0.0f, 0.35f, 1200.0f, 4500.0f),
                                 tone(whirr, 0.0f, 0.35f, 330.0f, 520.0f)},
                       .peak = 0.6f};
}

SoundRecipe hit() {
    // A cartoon bonk: a round tone that drops fast, with a soft thud on top.
    Instrument bonk{.wave = Wave::Sine, .volume = 0.7f, .envelope = {0.002f, 0.12f, 0.3f, 0.25f}};
    Instrument knock{.wave = Wave::Square,
                     .volume = 0.18f,
                     .envelope = {0.002f, 0.08f, 0.2f, 0.2f},
                     .lowPassHz = 1200.0f};
    Instrument thud{.wave = Wave::Noise,
                    .volume = 0.35f,
                    .envelope = {0.001f, 0.03f, 0.0f, 0.03f},
                    .lowPassHz = 2500.0f};
    // The knock starts an octave below the bonk, 260 Hz against 520, and falls with it, which
    // gives the round sine a harder edge.
    return SoundRecipe{.tones = {tone(bonk, 0.0f, 0.1f, 520.0f, 110.0f),
                                 tone(knock, 0.0f, 0.08f, 260.0f, 90.0f),
                                 tone(thud, 0.0f, 0.01f, 6000.0f, 6000.0f)},
                       .peak = 0.75f};
}

SoundRecipe miss() {
    // A friendly "uh-oh": two soft buzzer notes stepping down.
    Instrument buzz{.wave = Wave::Square,
                    .volume = 0.3f,
                    .envelope = {0.01f, 0.05f, 0.8f, 0.06f},
                    .lowPassHz = 1100.0f,
                    .vibratoHz = 6.0f,
                    .vibratoSemitones = 0.15f};
    Instrument warm{.wave = Wave::Triangle, .volume = 0.35f, .envelope = {0.01f, 0.05f, 0.8f, 0.06f}};
    // Copies, so the second note keeps the sound of the first and differs just in its longer
    // release.
    Instrument low = buzz;
    low.envelope.release = 0.1f;
    Instrument lowWarm = warm;
    lowWarm.envelope.release = 0.1f;
    // The first pair is held until 0.14 and takes 0.06 to fade, which ends at 0.2, right where the
    // second pair starts. A longer release on the first pair would blur the step down. In both
    // pairs the triangle lies an octave under the square.
    return SoundRecipe{.tones = {tone(buzz, 0.0f, 0.14f, 392.0f, 392.0f),
                                 tone(warm, 0.0f, 0.14f, 196.0f, 196.0f),
                                 tone(low, 0.2f, 0.2f, 330.0f, 300.0f),
                                 tone(lowWarm, 0.2f, 0.2f, 165.0f, 150.0f)},
                       .peak = 0.5f};
}

// A star landing: three bell notes climbing a chord, each with a soft octave shimmer.
SoundRecipe star(float firstHz, float secondHz, float thirdHz) {
    Instrument bell{.wave = Wave::Sine, .volume = 0.5f, .envelope = {0.003f, 0.2f, 0.25f, 0.3f}};
    Instrument shimmer{.wave = Wave::Triangle, .volume = 0.12f, .envelope = {0.003f, 0.1f, 0.1f, 0.25f}};
    SoundRecipe r{.peak = 0.65f};
    const float notes[3] = {firstHz, secondHz, thirdHz};
    for (int i = 0; i < 3; ++i) {
        // The notes start at 0, 0.08 and 0.16. The first two are held for 0.05 and leave their
        // tails to ring into the next note; the last is held for 0.14, so the chord comes to rest
        // on it.
        const float start = 0.08f * static_cast<float>(i);
        const float hold = i == 2 ? 0.14f : 0.05f;
        r.tones.push_back(tone(bell, start, hold, notes[i], notes[i]));
        // Twice the frequency is one octave up: C5 at about 523 Hz gets a shimmer at about 1047
        // Hz.
        r.tones.push_back(tone(shimmer, start, hold, notes[i] * 2.0f, notes[i] * 2.0f));
    }
    return r;
}

// --- music -------------------------------------------------------------------

Instrument kick() {
    // The thump comes from the slide: 24 semitones are two octaves, so a C2 of about 65 Hz starts
    // near 262 Hz and drops to its pitch in 0.06 seconds.
    return Instrument{.wave = Wave::Sine,
                      .volume = 0.55f,
                      .envelope = {0.001f, 0.14f, 0.0f, 0.02f},
                      .slideSemitones = 24.0f,
                      .slideSeconds = 0.06f};
}
Instrument snare() {
    return Instrument{.wave = Wave::Noise,
                      .volume = 0.22f,
                      .envelope = {0.001f, 0.12f, 0.0f, 0.02f},
                      .lowPassHz = 6000.0f};
}
// Much quieter and shorter than the snare, because it plays on twice as many beats or more and
// would otherwise cover the tune.
Instrument hat() {
    return Instrument{.wave = Wave::Noise, .volume = 0.07f, .envelope = {0.001f, 0.035f, 0.0f, 0.01f}};
}

// A cheerful march in C major, 120 beats a minute, ten bars.
SoundRecipe music1() {
    // A note without a colon lasts one beat. Each track here adds up to 40 beats, ten bars of
    // four, or 20 seconds at this tempo; keep it so when editing, or the tracks no longer end
    // together where the loop starts again. The fourth bar, for example, is four halves and a two:
    // 4 * 0.5 + 2 = 4.
    Track melody{.instrument = {.wave = Wave::Square,
                                .volume = 0.26f,
                                .envelope = {0.01f, 0.08f, 0.6f, 0.06f},
                                .duty = 0.25f,
                                .lowPassHz = 5000.0f,
                                .vibratoHz = 5.5f,
                                .vibratoSemitones = 0.08f},
                 .notes = eng::parseNotes(
                     "G4:0.5 C5:0.5 E5:0.5 C5:0.5 G5 E5 "
                     "F5:0.5 E5:0.5 D5:0.5 C5:0.5 A4 C5 "
                     "B4:0.5 C5:0.5 D5:0.5 B4:0.5 G4 D5 "
                     "E5:0.5 D5:0.5 E5:0.5 F5:0.5 G5:2 "
                     "G4:0.5 C5:0.5 E5:0.5 C5:0.5 G5 E5 "
                     "A5:0.5 G5:0.5 F5:0.5 E5:0.5 F5 A5 "
                     "G5:0.5 F5:0.5 E5:0.5 D5:0.5 B4 D5 "
                     "C5 E5:0.5 G5:0.5 C6:2 "
                     "A5:0.5 G5:0.5 F5:0.5 E5:0.5 D5:0.5 E5:0.5 F5 "
                     "G5:0.5 F5:0.5 E5:0.5 D5:0.5 D5 B4"),
                 .gate = 0.8f};
    // Four one-beat notes to a bar, mostly a root and its fifth in turn. The closing B2 leads up a
    // semitone to the C3 on which the loop begins again.
    Track bass{.instrument = {.wave = Wave::Triangle, .volume = 0.5f, .envelope = {0.005f, 0.1f, 0.7f, 0.05f}},
               .notes = eng::parseNotes(
                   "C3 G2 C3 G2  F2 C3 F2 C3  G2 D3 G2 D3  C3 G2 C3 E3 "
                   "C3 G2 C3 G2  F2 C3 F2 C3  G2 D3 G2 F2  C3 G2 C3 C3 "
                   "F2 C3 F2 C3  G2 D3 G2 B2"),
               .gate = 0.7f};
    // Off-beat chord stabs, two voices.
    Instrument stab{.wave = Wave::Square,
                    .volume = 0.09f,
                    .envelope = {0.005f, 0.08f, 0.3f, 0.05f},
                    .lowPassHz = 2500.0f};
    // Turns one note per bar into a bar of off-beats: "G4" becomes "r:0.5 G4:0.5" four times,
    // which is four beats. Ten names therefore fill the ten bars.
    auto offBeats = [](std::string_view chordsPerBar) {
        std::string out;
        std::size_t pos = 0;
        while (pos < chordsPerBar.size()) {
            // After the last name find returns npos, and the min turns that into the end of the
            // text. Without it, end + 1 would wrap round to 0 and the loop would start over for
            // ever.
            const std::size_t end = std::min(chordsPerBar.find(' ', pos), chordsPerBar.size());
            const std::string note(chordsPerBar.substr(pos, end - pos));
            // Two spaces in a row give an empty name, which is skipped so that it does not add a
            // bar of broken notes.
            if (!note.empty()) out += repeat("r:0.5 " + note + ":0.5", 4);
            pos = end + 1;
        }
        return eng::parseNotes(out);
    };
    // The two voices are read bar by bar against the bass: G4 over E4 for C, C5 over A4 for F, B4
    // over G4 for G. A chord changed in one has to be changed in the other and in the bass.
    Track stabHigh{.instrument = stab, .notes = offBeats("G4 C5 B4 G4 G4 C5 B4 G4 C5 B4"), .gate = 0.5f};
    Track stabLow{.instrument = stab, .notes = offBeats("E4 A4 G4 E4 E4 A4 F4 E4 A4 G4"), .gate = 0.5f};
    Track kicks{.instrument = kick(), .notes = eng::parseNotes(repeat("C2 r C2 r", 10)), .gate = 0.5f};
    Track snares{.instrument = snare(), .notes = eng::parseNotes(repeat("r 120 r 120", 10)), .gate = 0.3f};
    // Eighty half-beats make the same 40 beats as the melody.
    Track hats{.instrument = hat(), .notes = eng::parseNotes(repeat("127:0.5", 80)), .gate = 0.3f};
    return SoundRecipe{.bpm = 120.0f,
                       .tracks = {melody, bass, stabHigh, stabLow, kicks, snares, hats},
                       .loop = true,
                       .peak = 0.7f};
}

// A spooky-fun tiptoe in A minor, 116 beats a minute, ten bars.
SoundRecipe music2() {
    // Follows the same rule as the first tune: 40 beats in each track, here about 20.7 seconds.
    Track melody{.instrument = {.wave = Wave::Square,
                                .volume = 0.24f,
                                .envelope = {0.01f, 0.1f, 0.5f, 0.08f},
                                .duty = 0.5f,
                                .lowPassHz = 3500.0f,
                                .vibratoHz = 6.0f,
                                .vibratoSemitones = 0.12f},
                 .notes = eng::parseNotes(
                     "A4:0.5 C5:0.5 E5:0.5 C5:0.5 D#5:0.5 E5:0.5 r "
                     "A4:0.5 C5:0.5 E5:0.5 A5:0.5 G#5 E5 "
                     "D5:0.5 F5:0.5 A5:0.5 F5:0.5 G#5:0.5 A5:0.5 r "
                     "B5:0.5 A5:0.5 G#5:0.5 F5:0.5 E5:2 "
                     "A4:0.5 C5:0.5 E5:0.5 C5:0.5 D#5:0.5 E5:0.5 r "
                     "F5:0.5 E5:0.5 D5:0.5 C5:0.5 A4 C5 "
                     "D5:0.5 C5:0.5 B4:0.5 A4:0.5 G#4 B4 "
                     "A4 E4:0.5 A4:0.5 C5:2 "
                     "F5:0.5 E5:0.5 F5:0.5 A5:0.5 G5:0.5 F5:0.5 E5 "
                     "E5:0.5 D5:0.5 C5:0.5 B4:0.5 G#4 E4"),
                 .gate = 0.6f};
    // One bass figure of two beats: root, fifth, octave, fifth, each half a beat. The views are
    // copied into strings because + does not join a view to a literal, and the trailing space lets
    // figures be chained with +.
    auto bounce = [](std::string_view root, std::string_view fifth, std::string_view octave) {
        const std::string r(root), f(fifth), o(octave);
        return r + ":0.5 " + f + ":0.5 " + o + ":0.5 " + f + ":0.5 ";
    };
    const std::string am = bounce("A2", "E3", "A3");
    const std::string dm = bounce("D2", "A2", "D3");
    const std::string e = bounce("E2", "B2", "E3");
    const std::string f = bounce("F2", "C3", "F3");
    // Twenty figures of two beats make the 40. Bars take two figures of one chord, except the
    // seventh, which goes from dm to e halfway.
    Track bass{.instrument = {.wave = Wave::Triangle, .volume = 0.5f, .envelope = {0.004f, 0.08f, 0.5f, 0.04f}},
               .notes = eng::parseNotes(am + am + am + am + dm + dm + e + e + am + am + f + f + dm + e + am + am +
                                        f + f + e + e),
               .gate = 0.55f};
    // A ghostly hum under the tune: slow swells with a wide wobble.
    Track ghost{.instrument = {.wave = Wave::Sine,
                               .volume = 0.16f,
                               .envelope = {0.35f, 0.3f, 0.7f, 0.4f},
                               .vibratoHz = 4.5f,
                               .vibratoSemitones = 0.35f},
                .notes = eng::parseNotes("E5:4 E5:4 F5:4 G#5:4 E5:4 F5:4 F5:2 G#5:2 E5:4 A5:4 G#5:4"),
                .gate = 0.85f};
    // The kick falls at the start of the bar and again 2.5 beats in, just behind the snare at 2.
    // That, with hats on the off-beats, gives the tiptoe its limp.
    Track kicks{.instrument = kick(), .notes = eng::parseNotes(repeat("C2 r:1.5 C2:0.5 r", 10)), .gate = 0.5f};
    Track snares{.instrument = snare(), .notes = eng::parseNotes(repeat("r:2 120 r", 10)), .gate = 0.3f};
    Track hats{.instrument = hat(), .notes = eng::parseNotes(repeat("r:0.5 127:0.5", 40)), .gate = 0.3f};
    return SoundRecipe{.bpm = 116.0f,
                       .tracks = {melody, bass, ghost, kicks, snares, hats},
                       .loop = true,
                       .peak = 0.7f};
}

// Built on the first call and kept until the program ends. The table is const and never grows, so
// pointers to its recipes stay good, which findSound depends on. A new sound needs an entry here
// and its name in kNames.
const std::vector<std::pair<std::string_view, SoundRecipe>>& bank() {
    static const std::vector<std::pair<std::string_view, SoundRecipe>> sounds = {
        {"click", click()},
        {"throw_pencil", throwPencil()},
        {"throw_tool", throwTool()},
        {"hit", hit()},
        {"miss", miss()},
        {"star1", star(eng::noteHz(72), eng::noteHz(76), eng::noteHz(79))},  // C5 E5 G5
        {"star2", star(eng::noteHz(76), eng::noteHz(79), eng::noteHz(84))},  // E5 G5 C6
        {"star3", star(eng::noteHz(79), eng::noteHz(84), eng::noteHz(88))},  // G5 C6 E6
        {"music1", music1()},
        {"music2", music2()},
    };
    return sounds;
}

}  // namespace

// Compares names exactly, case included, and returns null for an unknown one. The recipe still
// belongs to the table, so the caller must not delete it. The first call also pays for building
// both tunes and the effects.
const eng::SoundRecipe* findSound(std::string_view name) {
    // Bound by reference on purpose: with a copy, the returned address would point at a local that
    // is gone after the return.
    for (const auto& [n, recipe] : bank()) {
        if (n == name) return &recipe;
    }
    return nullptr;
}

// A view of the constant array, in its order, valid for the whole run.
std::span<const std::string_view> soundNames() { return kNames; }

}  // namespace scenes
