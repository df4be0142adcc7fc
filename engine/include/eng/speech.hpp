#pragma once
// Sentences read aloud. The game asks for a sentence in a language's voice
// and later plays the sound that was made for it through an audio source, so
// the volume, the sound switch and the pause reach it like every other sound.
// Making the sound is the platform's business and never holds up a frame: the
// desktop game runs a speech program on a worker thread; a run without a
// voice has none and says so.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One sentence: its text, the language key of the text table it came from,
// and the speech voice of that table.
struct Utterance {
    std::string text;
    std::string language;
    std::string voice;
    bool operator==(const Utterance&) const = default;
};

// The clip of a spoken sentence: its name for an audio source and its length.
// An empty clip: the sound could not be made.
struct SpokenClip {
    std::string clip;
    float seconds = 0;
    bool operator==(const SpokenClip&) const = default;
};

// Clip names of spoken sentences begin with this; each is played once, so a
// mixer does not keep their sound after the play.
inline constexpr std::string_view kSpokenClipPrefix = "speech/";

class Speech {
public:
    virtual ~Speech() = default;
    // Whether this platform can speak at all (the settings say when not).
    virtual bool available() const = 0;
    // Starts making the sound of a sentence; the number asks about it later.
    virtual std::uint64_t request(const Utterance& u) = 0;
    // The clip once it is made, nothing while it is still being made. Each
    // sentence's clip is handed out once.
    virtual std::optional<SpokenClip> take(std::uint64_t id) = 0;
};

// No voice: nothing can be spoken.
class NoSpeech final : public Speech {
public:
    bool available() const override { return false; }
    std::uint64_t request(const Utterance&) override { return 0; }
    std::optional<SpokenClip> take(std::uint64_t) override { return SpokenClip{}; }
};

// A voice without sound, for runs without a speaker (the driver, tests):
// every sentence is kept in the order asked, and its clip is ready at once,
// as long as a voice would take to say it.
class SpeechRecorder final : public Speech {
public:
    bool available() const override { return true; }
    std::uint64_t request(const Utterance& u) override;
    std::optional<SpokenClip> take(std::uint64_t id) override;

    // The sentences asked for since the last call.
    std::vector<Utterance> takeSpoken();
    const std::vector<Utterance>& spoken() const { return spoken_; }
    // Seconds a sentence lasts: a short pause and a tenth of a second per
    // character.
    static float secondsFor(std::string_view text);

private:
    std::vector<Utterance> spoken_;
    std::vector<std::pair<std::uint64_t, float>> made_;
    std::uint64_t next_ = 1;
};

}  // namespace eng
