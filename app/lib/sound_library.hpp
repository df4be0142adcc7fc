#pragma once
// The synthesized sounds of the windowed game. Rendering all of them takes
// longer than the menu needs to appear, so a worker thread renders them in the
// background from the start, effects first, then the music; a sound asked for
// before the worker got to it is rendered at once by whoever asks (and one the
// worker is busy with is waited for). Each sound is rendered once and kept.

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "sdl/mixer.hpp"

namespace app {

class SoundLibrary {
public:
    explicit SoundLibrary(int sampleRate = sdl::Mixer::kSampleRate);
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // Renders every sound of the bank on a worker thread.
    void startWorker();
    // The samples of a clip; null (and a log line) for a name the bank lacks.
    sdl::Samples get(const std::string& clip);
    // Sounds rendered so far.
    std::size_t ready() const;

private:
    struct Entry {
        bool busy = false, done = false;
        sdl::Samples samples;
    };
    // Renders the clip unless it is done or being done; true when this call rendered it.
    bool render(const std::string& clip, std::unique_lock<std::mutex>& lock);

    const int rate_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Entry> entries_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace app
