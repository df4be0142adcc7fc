/*
 * Renders named sounds once each and shares the samples between threads. The worker and get() both
 * go through render(), which claims an entry, synthesizes with the mutex released and then
 * publishes the result. The mutex guards the entries and the stop flag.
 */
#include "sound_library.hpp"

#include "eng/log.hpp"
#include "eng/synth.hpp"
#include "sound_bank.hpp"

namespace app {

SoundLibrary::SoundLibrary(int sampleRate) : rate_(sampleRate) {}

SoundLibrary::~SoundLibrary() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Joined without the lock, which the worker needs to finish. It sees the flag only between
    // sounds, so this may wait for one rendering.
    if (worker_.joinable()) worker_.join();
}

void SoundLibrary::startWorker() {
    if (worker_.joinable()) return;
    worker_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        for (std::string_view name : scenes::soundNames()) {
            if (stop_) return;
            render(std::string(name), lock);
        }
    });
}

// `lock` must be held on entry and is held again on return; `busy` keeps other threads off the
// entry in between.
bool SoundLibrary::render(const std::string& clip, std::unique_lock<std::mutex>& lock) {
    Entry& e = entries_[clip];
    if (e.done || e.busy) return false;
    e.busy = true;
    lock.unlock();
    sdl::Samples samples;
    if (const eng::SoundRecipe* r = scenes::findSound(clip))
        samples = std::make_shared<const std::vector<float>>(eng::synthesize(*r, rate_));
    else
        eng::logLine("Sound: no sound named \"" + clip + "\"");
    lock.lock();
    e.samples = std::move(samples);  // map nodes stay put while others are added
    e.busy = false;
    // Set for an unknown name too, so its null result is kept and waiters still wake.
    e.done = true;
    changed_.notify_all();
    return true;
}

sdl::Samples SoundLibrary::get(const std::string& clip) {
    std::unique_lock lock(mutex_);
    render(clip, lock);
    Entry& e = entries_[clip];
    // Passes at once if the clip is done; otherwise another thread is rendering it.
    changed_.wait(lock, [&] { return e.done; });
    return e.samples;
}

std::size_t SoundLibrary::ready() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& [name, e] : entries_) n += e.done ? 1 : 0;
    return n;
}

}  // namespace app
