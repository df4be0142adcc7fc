#pragma once
// The desktop game's voice: the espeak-ng program, run as a separate process
// for each sentence (never linked into the game), its WAV read from its
// standard output on a worker thread and resampled for the mixer. The game
// plays the result through an audio source, so the sound goes through the
// mixer with the volume and the sound switch. Without espeak-ng on the
// search path nothing can be spoken and the settings say so.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "eng/speech.hpp"
#include "sdl/mixer.hpp"

namespace sdl {

// The path of an executable `name` in a search path of the PATH form; empty
// when there is none.
std::string findProgram(std::string_view name, std::string_view searchPath);

// Runs `path` with `args`, writes `input` to its standard input and returns
// its standard output. Nothing when it could not start, ended with an error,
// or ran longer than `limitSeconds` (it is then stopped).
std::optional<std::string> runProgram(const std::string& path, const std::vector<std::string>& args,
                                      std::string_view input, double limitSeconds);

// The mono samples of a 16-bit PCM WAV resampled to `rate`; nothing for bytes
// that are no such WAV. A WAV written to a pipe has no length in its header:
// its data runs to the end.
std::optional<std::vector<float>> decodeWav(std::string_view bytes, int rate);

class EspeakSpeech final : public eng::Speech {
public:
    // Made sentences wait this long in number for their play; older ones go.
    static constexpr std::size_t kKeptClips = 8;
    static constexpr double kLimitSeconds = 10;
    // Words a minute: a little slower than espeak-ng's own pace, for children.
    static constexpr int kWordsPerMinute = 145;

    explicit EspeakSpeech(std::string_view searchPath, int sampleRate = Mixer::kSampleRate);
    ~EspeakSpeech() override;
    EspeakSpeech(const EspeakSpeech&) = delete;
    EspeakSpeech& operator=(const EspeakSpeech&) = delete;

    bool available() const override { return !program_.empty(); }
    std::uint64_t request(const eng::Utterance& u) override;
    std::optional<eng::SpokenClip> take(std::uint64_t id) override;
    // The samples of a clip that take() handed out; given once.
    Samples samples(const std::string& clip);

private:
    struct Job {
        std::uint64_t id;
        eng::Utterance utterance;
    };
    void work();

    const std::string program_;
    const int rate_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::map<std::uint64_t, Samples> made_;   // id -> samples (null: could not be made)
    std::map<std::string, Samples> handed_;   // clip -> samples, until the mixer takes them
    std::uint64_t next_ = 1;
    std::uint64_t busy_ = 0;  // the sentence being made now
    bool stop_ = false;
    bool failureLogged_ = false;
    std::thread worker_;
};

}  // namespace sdl
