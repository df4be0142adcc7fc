#include "eng/synth.hpp"

#include "eng/log.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace eng {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Negative or non-finite lengths and levels count as zero.
double nonNegative(float v) { return std::isfinite(v) && v > 0.0f ? static_cast<double>(v) : 0.0; }

// One sounding voice, from a tone or from a note of a track.
struct Voice {
    // Points into the recipe, which must outlive the voice.
    const Instrument* instrument;
    double start;    // seconds from the start of the sound
    double hold;     // seconds the key is held
    // The pitch glides from this to toHz over the voice's whole length, release included.
    double fromHz;
    double toHz;
    double velocity;
};

double releaseOf(const Instrument& ins) { return nonNegative(ins.envelope.release); }

// Callers check tempoUsable first, since a tempo of zero would divide by zero. At 120 bpm a beat
// lasts 0.5 s.
double secondsPerBeat(const SoundRecipe& r) { return 60.0 / static_cast<double>(r.bpm); }
bool tempoUsable(const SoundRecipe& r) { return std::isfinite(r.bpm) && r.bpm > 0.0f; }

double trackBeats(const Track& t) {
    double beats = 0.0;
    // Rests and notes outside the playable range count too, just as they take up time in voicesOf.
    for (const Note& n : t.notes) beats += nonNegative(n.beats);
    return beats;
}

std::vector<Voice> voicesOf(const SoundRecipe& r) {
    std::vector<Voice> out;
    for (const Tone& t : r.tones) {
        out.push_back({&t.instrument, nonNegative(t.startSeconds), nonNegative(t.holdSeconds),
                       nonNegative(t.fromHz), nonNegative(t.toHz), 1.0});
    }
    // Without a usable tempo the notes cannot be placed in time, but the tones, given in seconds,
    // still sound.
    if (!tempoUsable(r)) return out;
    const double spb = secondsPerBeat(r);
    for (const Track& track : r.tracks) {
        // The share of a note's length for which its key is held; the release follows after that.
        const double gate = std::clamp(nonNegative(track.gate), 0.0, 1.0);
        double beat = 0.0;
        for (const Note& n : track.notes) {
            const double len = nonNegative(n.beats);
            if (n.midi >= 0 && n.midi <= 127 && len > 0.0) {
                const double hz = noteHz(static_cast<float>(n.midi));
                // At 120 bpm with a gate of 0.8, a 2-beat note after a 1-beat note starts at 0.5 s
                // and is held for 0.8 s.
                out.push_back({&track.instrument, beat * spb, len * spb * gate, hz, hz,
                               nonNegative(n.velocity)});
            }
            // Advances for silent notes too, or everything after a rest would come early.
            beat += len;
        }
    }
    return out;
}

double durationOf(const SoundRecipe& r, const std::vector<Voice>& voices) {
    // A loop with tracks lasts exactly as long as its longest track, so that it repeats on the
    // beat. Releases that run past the end are wrapped round by renderVoice.
    if (r.loop && tempoUsable(r) && !r.tracks.empty()) {
        double beats = 0.0;
        for (const Track& t : r.tracks) beats = std::max(beats, trackBeats(t));
        return beats * secondsPerBeat(r);
    }
    double end = 0.0;
    // Otherwise the sound runs until the last release has died away.
    for (const Voice& v : voices) end = std::max(end, v.start + v.hold + releaseOf(*v.instrument));
    return end;
}

// Level of the envelope t seconds after the key went down, the key being held
// for `hold` seconds.
double envelopeAt(const Envelope& e, double t, double hold) {
    const double attack = nonNegative(e.attack);
    const double decay = nonNegative(e.decay);
    const double sustain = std::clamp(nonNegative(e.sustain), 0.0, 1.0);
    const double release = nonNegative(e.release);
    auto held = [&](double x) {
        // A zero attack or decay never enters its branch, so neither division can be by zero.
        if (x < attack) return x / attack;
        x -= attack;
        if (x < decay) {
            const double u = 1.0 - x / decay;
            // Falls along a square curve, fast at first: with sustain 0.5, the level halfway
            // through the decay is 0.625.
            return sustain + (1.0 - sustain) * u * u;
        }
        return sustain;
    };
    if (t < 0.0) return 0.0;
    if (t < hold) return held(t);
    const double r = t - hold;
    // Also covers a zero release, which would otherwise divide by zero below.
    if (r >= release) return 0.0;
    const double u = 1.0 - r / release;
    // The release starts from the level reached when the key went up, so a key let go during the
    // attack causes no jump. Halfway through, a quarter of that level is left.
    return held(hold) * u * u;
}

// Smooths the step of a hard-edged wave over one sample either side of the
// jump, which keeps square and saw waves from aliasing into a harsh fizz.
double polyBlep(double t, double dt) {
    // t is the phase from 0 to 1 and dt its advance per sample. The correction is -1 just after
    // the jump and fades to 0 one sample later; before the jump it climbs from 0 towards 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class NoiseSource {
public:
    // A zero state would stay zero for good under the shifts and xors below, so a zero seed is
    // replaced.
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto the range from -1 to 1.
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Adds the voice to what mix already holds, so voices can be rendered in any order and may
// overlap.
void renderVoice(const Voice& v, std::uint32_t seed, int sampleRate, bool loop, std::vector<double>& mix) {
    const Instrument& ins = *v.instrument;
    const double sr = static_cast<double>(sampleRate);
    const double length = v.hold + releaseOf(ins);
    const auto count = static_cast<std::int64_t>(std::ceil(length * sr));
    const auto first = static_cast<std::int64_t>(std::llround(v.start * sr));
    const auto total = static_cast<std::int64_t>(mix.size());
    // Past this point the ratio below can divide by fromHz, and the wrap-round can divide by
    // total.
    if (count <= 0 || total == 0 || v.fromHz <= 0.0 || v.toHz <= 0.0) return;

    const double level = nonNegative(ins.volume) * v.velocity;
    const double ratio = v.toHz / v.fromHz;
    // Keeps both parts of the square wave present, however extreme the setting.
    const double duty = std::clamp(static_cast<double>(ins.duty), 0.05, 0.95);
    const double slideSec = nonNegative(ins.slideSeconds);
    const double slideSemis = std::isfinite(ins.slideSemitones) ? ins.slideSemitones : 0.0;
    const double tremDepth = std::clamp(nonNegative(ins.tremoloDepth), 0.0, 1.0);
    const double cutoff = nonNegative(ins.lowPassHz);
    // A cutoff of half the sample rate or more leaves the filter off.
    const bool filtered = cutoff > 0.0 && cutoff < sr * 0.5;
    const double lpA = filtered ? 1.0 - std::exp(-kTwoPi * cutoff / sr) : 1.0;

    NoiseSource noise(seed);
    double phase = 0.0;
    double held = noise.next();
    double lp1 = 0.0;
    double lp2 = 0.0;

    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t at = first + i;
        if (loop) {
            // Wraps a tail round to the start: in a loop of 100 samples, sample 105 lands on 5.
            at %= total;
        } else if (at >= total) {
            break;
        }
        const double t = static_cast<double>(i) / sr;
        // The glide is even in musical steps, not in hertz: from 220 to 880 Hz, the halfway point
        // is 440.
        double hz = v.fromHz * std::pow(ratio, std::min(t / length, 1.0));
        // Starts slideSemitones away from the pitch and closes in evenly. With 12 it begins an
        // octave up and is 6 semitones up halfway.
        if (slideSec > 0.0 && t < slideSec) hz *= std::exp2(slideSemis * (1.0 - t / slideSec) / 12.0);
        if (ins.vibratoHz > 0.0f) {
            hz *= std::exp2(static_cast<double>(ins.vibratoSemitones) *
                            std::sin(kTwoPi * ins.vibratoHz * t) / 12.0);
        }
        // Below one half, the zones before and after a jump in polyBlep cannot overlap. The phase
        // itself advances by the uncapped step.
        const double dt = std::min(hz / sr, 0.45);

        double s = 0.0;
        switch (ins.wave) {
            case Wave::Sine: s = std::sin(kTwoPi * phase); break;
            // The shift of 0.75 makes the wave start at 0 and peak at a quarter of the cycle, like
            // the sine.
            case Wave::Triangle: s = 4.0 * std::abs(std::fmod(phase + 0.75, 1.0) - 0.5) - 1.0; break;
            case Wave::Saw: s = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
            case Wave::Square:
                // The two corrections smooth the rise at phase 0 and the fall at duty. The last
                // term removes the constant offset of uneven parts: a duty of 0.25 averages -0.5,
                // which is taken away.
                s = (phase < duty ? 1.0 : -1.0) + polyBlep(phase, dt) -
                    polyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt) - (2.0 * duty - 1.0);
                break;
            case Wave::Noise: s = held; break;
        }
        phase += hz / sr;
        if (phase >= 1.0) {
            // floor is used because a pitch above the sample rate can pass several cycles in one
            // sample.
            phase -= std::floor(phase);
            // Noise keeps its value for a whole cycle, so the pitch sets how often it changes and
            // thus how bright it sounds.
            if (ins.wave == Wave::Noise) held = noise.next();
        }
        if (ins.wave == Wave::Noise && hz >= sr) held = noise.next();

        if (filtered) {
            // Two one-pole filters in a row cut high frequencies more steeply than one. Both start
            // at zero for each voice.
            lp1 += lpA * (s - lp1);
            lp2 += lpA * (lp1 - lp2);
            s = lp2;
        }
        double amp = level * envelopeAt(ins.envelope, t, v.hold);
        if (tremDepth > 0.0 && ins.tremoloHz > 0.0f) {
            // The factor starts at 1 and dips to 1 - tremDepth in the middle of each tremolo
            // cycle, so tremolo never raises the level.
            amp *= 1.0 - tremDepth * 0.5 * (1.0 - std::cos(kTwoPi * ins.tremoloHz * t));
        }
        mix[static_cast<std::size_t>(at)] += s * amp;
    }
}

void putLE(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

}  // namespace

// Reads a letter, an optional # or b, and an octave that may be negative. C4 gives 60, A4 gives 69
// and Bb3 gives 58; anything else or out of range gives nullopt.
std::optional<int> noteNumber(std::string_view name) {
    if (name.empty()) return std::nullopt;
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(name[0] | 0x20);
    if (letter < 'a' || letter > 'g') return std::nullopt;
    int semitone = kSemitone[letter - 'a'];
    std::size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        // May leave the range 0 to 11, which is right because the octave belongs to the letter:
        // Cb4 is 59, one below C4.
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    bool negative = false;
    if (i < name.size() && name[i] == '-') {
        negative = true;
        ++i;
    }
    // The octave is required and has at most two digits, which also keeps the sum below from
    // overflowing.
    if (i == name.size() || name.size() - i > 2) return std::nullopt;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        octave = octave * 10 + (name[i] - '0');
    }
    if (negative) octave = -octave;
    const int midi = (octave + 1) * 12 + semitone;
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

// Note 69 is 440 Hz and each 12 notes double it, so 81 is 880 Hz.
float noteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// Reads notes separated by blanks, each as name:beats:velocity with the last two optional. "C4:2 r
// A4:1:0.5" gives two beats of C4, a rest, and A4 at half velocity.
std::vector<Note> parseNotes(std::string_view text) {
    std::vector<Note> notes;
    auto readNumber = [](std::string_view s, float& out) {
        if (s.empty()) return false;
        // strtof needs a terminated string, which a view does not promise.
        const std::string copy(s);
        char* end = nullptr;
        out = std::strtof(copy.c_str(), &end);
        // The whole field must be used up, so "2x" fails. out may be written even on failure.
        return end == copy.c_str() + copy.size() && std::isfinite(out) && out >= 0.0f;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n') {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n') ++end;
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;

        std::string_view fields[3];
        std::size_t fieldCount = 0;
        std::size_t from = 0;
        bool tooMany = false;
        while (true) {
            const std::size_t colon = token.find(':', from);
            // Coming round again with three fields stored means that a third colon was found, so
            // the token has too many parts.
            if (fieldCount == 3) {
                tooMany = true;
                break;
            }
            fields[fieldCount++] = token.substr(from, colon == std::string_view::npos ? colon : colon - from);
            if (colon == std::string_view::npos) break;
            from = colon + 1;
        }

        Note note;
        bool ok = !tooMany;
        if (fieldCount >= 2) ok = readNumber(fields[1], note.beats) && ok;
        if (fieldCount >= 3) ok = readNumber(fields[2], note.velocity) && ok;
        const std::string_view name = fields[0];
        if (name == "r" || name == "-") {
            note.midi = -1;
        } else if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos) {
            // Digits alone are a MIDI number, so "60" is the same note as "C4".
            float number = 0.0f;
            ok = readNumber(name, number) && number <= 127.0f && ok;
            note.midi = static_cast<int>(number);
        } else if (auto midi = noteNumber(name)) {
            note.midi = *midi;
        } else {
            ok = false;
        }
        if (!ok) {
            float beats = 1.0f;
            // A readable length is kept, so "X9:2" becomes a rest of 2 beats. The reset to 1 is
            // needed because a failed read may have changed beats.
            if (fieldCount < 2 || !readNumber(fields[1], beats)) beats = 1.0f;
            logLine("synth: cannot read note \"" + std::string(token) + "\"; it becomes a rest");
            note = Note{-1, beats, 1.0f};
        }
        notes.push_back(note);
    }
    return notes;
}

float durationSeconds(const SoundRecipe& recipe) {
    // Applies the same length rule as synthesize, without rendering anything.
    return static_cast<float>(durationOf(recipe, voicesOf(recipe)));
}

std::vector<float> synthesize(const SoundRecipe& recipe, int sampleRate) {
    if (sampleRate < 1) {
        logLine("synth: sample rate " + std::to_string(sampleRate) + " is not usable; no sound made");
        return {};
    }
    if (!recipe.tracks.empty() && !tempoUsable(recipe)) {
        logLine("synth: tempo " + std::to_string(recipe.bpm) + " bpm is not usable; the tracks stay silent");
    }
    const std::vector<Voice> voices = voicesOf(recipe);
    const double seconds = durationOf(recipe, voices);
    const auto count = static_cast<std::size_t>(std::llround(seconds * sampleRate));
    std::vector<double> mix(count, 0.0);
    // The fixed starting seed makes noise repeatable: the same recipe and rate give the same
    // samples.
    std::uint32_t seed = 0x2545f491u;
    for (const Voice& v : voices) {
        // Each voice gets its own seed, or noise voices sounding together would be copies of each
        // other. Unsigned overflow simply wraps.
        seed = seed * 1664525u + 1013904223u;
        renderVoice(v, seed, sampleRate, recipe.loop, mix);
    }

    double loudest = 0.0;
    for (double s : mix) loudest = std::max(loudest, std::abs(s));
    const double target = std::clamp(nonNegative(recipe.peak), 0.0, 1.0);
    // Quiet mixes are raised as well as loud ones lowered: a loudest sample of 2.5 with a peak of
    // 0.5 gives a scale of 0.2. A silent mix takes 0 to avoid dividing by zero.
    const double scale = loudest > 0.0 ? target / loudest : 0.0;
    std::vector<float> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<float>(std::clamp(mix[i] * scale, -1.0, 1.0));
    }
    return out;
}

bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    if (sampleRate < 1) {
        logLine("synth: cannot write \"" + path + "\" at sample rate " + std::to_string(sampleRate));
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::string out = "RIFF";
    out.reserve(44 + dataBytes);
    putLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLE(out, 16, 4);        // size of the format block
    putLE(out, 1, 2);         // integer PCM
    putLE(out, 1, 2);         // mono
    putLE(out, rate, 4);
    putLE(out, rate * 2, 4);  // bytes per second
    putLE(out, 2, 2);         // bytes per sample frame
    putLE(out, 16, 2);        // bits per sample
    out += "data";
    putLE(out, dataBytes, 4);
    for (float s : samples) {
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        const auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        putLE(out, static_cast<std::uint16_t>(v), 2);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        logLine("synth: cannot open \"" + path + "\" for writing");
        return false;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    if (std::fclose(file) != 0 || !written) {
        logLine("synth: writing \"" + path + "\" failed");
        return false;
    }
    return true;
}

}  // namespace eng
