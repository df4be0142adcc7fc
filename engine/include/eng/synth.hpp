#pragma once
// A small synthesizer for the game's effects and music. A sound is described as
// data (a SoundRecipe): free-standing tones with pitch slides, and tracks of
// notes played at a tempo. Rendering gives mono float samples in [-1, 1].
//
// Every voice runs through its own ADSR envelope, so sounds start and end at
// silence; a looping recipe wraps the tails of its last notes round to its
// start, so the loop point is seamless.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Levels run from 0 to 1; times are in seconds. The decay and release fall
// along a curve (quick at first, gentle at the end), which sounds less
// mechanical than straight lines.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

// How one voice sounds, shared by the tones and by every note of a track.
struct Instrument {
    Wave wave = Wave::Square;
    float volume = 0.3f;
    Envelope envelope{};
    // Square waves only: the part of each period spent high (0.5 = square).
    float duty = 0.5f;
    // Two-pole low-pass cut-off in Hz; 0 leaves the voice unfiltered.
    float lowPassHz = 0.0f;
    // Each voice starts this many semitones off its pitch (positive = above)
    // and glides onto it within slideSeconds: a drum's thump, a twang.
    float slideSemitones = 0.0f;
    float slideSeconds = 0.0f;
    // Pitch wobble, depth in semitones.
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    // Loudness wobble; depth 0..1 is the share of the level that pulses.
    float tremoloHz = 0.0f;
    float tremoloDepth = 0.0f;
};

// One free-standing voice. Its pitch moves from fromHz to toHz (evenly in
// musical steps) over its whole sounding time, hold plus release. For noise
// the "pitch" is how many new random values come per second: higher is hissier.
struct Tone {
    Instrument instrument{};
    float startSeconds = 0.0f;
    float holdSeconds = 0.1f;  // key held; the envelope's release follows
    float fromHz = 440.0f;
    float toHz = 440.0f;
};

// A note of a track: MIDI number (60 = middle C, 69 = A 440 Hz) or a rest (< 0).
struct Note {
    int midi = -1;
    float beats = 1.0f;
    float velocity = 1.0f;
};

struct Track {
    Instrument instrument{};
    std::vector<Note> notes{};
    // Share of each note's length for which the key is held (then release).
    float gate = 0.85f;
};

struct SoundRecipe {
    std::vector<Tone> tones{};
    float bpm = 120.0f;
    std::vector<Track> tracks{};
    // A looping sound lasts exactly as long as its longest track (or, without
    // tracks, its last tone's end) and its tails wrap round to the start.
    bool loop = false;
    // The rendered sound is scaled so that its loudest sample has this level.
    float peak = 0.7f;
};

// MIDI number of a note name such as "C4" (60), "A4" (69), "F#3", "Bb2", "C-1"
// (0). Letters A-G in either case, then an optional '#' or 'b', then the octave.
std::optional<int> noteNumber(std::string_view name);

// Frequency in Hz of a MIDI note number (equal temperament, A4 = 440 Hz).
float noteHz(float midi);

// Notes written as text, separated by spaces: "NAME[:beats[:velocity]]" where
// NAME is a note name, a MIDI number, or "r" / "-" for a rest; beats default to
// 1, velocity to 1. Example: "C4:0.5 E4:0.5 G4 r:2 60:1:0.6".
// A token that cannot be read is logged and becomes a rest of its beats (1 beat
// when those cannot be read either), so the timing of the rest holds.
std::vector<Note> parseNotes(std::string_view text);

// Length of the rendered sound, worked out from the recipe alone.
float durationSeconds(const SoundRecipe& recipe);

// Mono samples, lround(durationSeconds * sampleRate) of them, in [-1, 1].
// Noise is seeded from the recipe's layout, so the result is repeatable.
// A sample rate below 1 is logged and gives no samples.
std::vector<float> synthesize(const SoundRecipe& recipe, int sampleRate);

// Writes 16-bit PCM mono WAV. Samples outside [-1, 1] are clamped. Returns
// false (and logs) when the file cannot be written or the rate is below 1.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace eng
