#pragma once
// Plays the engine's audio sources through an SDL audio device. Every frame
// sync() mirrors the scene's sources: a source that is playing sounds, a new
// play() (a changed play count) restarts it, one that stopped falls silent,
// and volume and loop follow the source times the master volume. Without a
// sound device the mixer logs once and runs silent. Sounds are asked for once
// and kept, except spoken sentences (eng::kSpokenClipPrefix), which are asked
// for when their play starts and let go when it ends.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "eng/engine.hpp"

namespace sdl {

// Mono float samples at Mixer::kSampleRate for a clip name; null when there
// is no such sound.
using Samples = std::shared_ptr<const std::vector<float>>;
using SoundProvider = std::function<Samples(const std::string& clip)>;

struct Voice {
    Samples samples;
    std::size_t position = 0;  // next sample
    float gain = 1;
    bool loop = false;
    bool finished() const { return !samples || (!loop && position >= samples->size()); }
};

// Adds every voice into `out` (which it clears first), advancing the voices;
// a looping voice wraps, a finished one adds nothing. The sum is clipped to
// [-1, 1].
void mixVoices(std::span<float> out, std::span<Voice* const> voices);

class Mixer {
public:
    static constexpr int kSampleRate = 44100;

    // With `openDevice` false the mixer only mixes on request (render()).
    explicit Mixer(SoundProvider sounds, bool openDevice = true);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    void sync(const eng::Engine& engine);
    // The next `out.size()` mono samples; the device pulls through this too.
    void render(std::span<float> out);

    bool hasDevice() const { return device_ != 0; }
    // Sources currently sounding.
    std::size_t sounding() const;

private:
    struct Track {
        std::string clip;
        unsigned playCount = 0;
        Voice voice;
    };
    Samples samplesFor(const std::string& clip);
    static void callback(void* self, std::uint8_t* stream, int len);

    SoundProvider sounds_;
    std::map<std::string, Samples> cache_;
    mutable std::mutex mutex_;  // the device thread mixes while the game syncs
    std::map<const eng::GameObject*, Track> tracks_;
    std::vector<Voice*> scratch_;
    struct Wanted {
        const eng::GameObject* obj;
        const eng::AudioSource* src;
        Samples samples;  // looked up outside the lock
    };
    std::vector<Wanted> wanted_;  // this frame's sounding sources, in scene order
    std::uint32_t device_ = 0;
};

}  // namespace sdl
