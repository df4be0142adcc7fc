/*
 * Mixes the playing audio sources into one mono float stream. On the game's side, sync() compares
 * the scene's sources with the tracks and carries on, restarts or drops them. On SDL's audio
 * thread, callback() goes through render() to mixVoices(), which advances each voice. Both sides
 * share the tracks and hold mutex_ while touching them, whereas sounds are looked up before the
 * lock is taken, so that a slow provider does not stall the sound.
 */
#include "sdl/mixer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "eng/log.hpp"

namespace sdl {

void mixVoices(std::span<float> out, std::span<Voice* const> voices) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice* v : voices) {
        // The test for empty samples matters for a looping voice: it does not count as finished,
        // and wrapping to 0 would read past the end.
        if (v->finished() || v->samples->empty()) continue;
        const std::vector<float>& s = *v->samples;
        for (float& o : out) {
            // The position may rest at the end between calls and wraps on the next read. A loop of
            // 3 samples at position 2 fills four outputs with samples 2, 0, 1, 2 and stops at 3.
            if (v->position >= s.size()) {
                if (!v->loop) break;
                v->position = 0;
            }
            o += s[v->position++] * v->gain;
        }
    }
    // Clipping waits for the full sum, so voices can cancel out: 0.8 + 0.7 - 0.9 gives 0.6, where
    // clipping after each voice would give 0.1.
    for (float& o : out) o = std::clamp(o, -1.0f, 1.0f);
}

Mixer::Mixer(SoundProvider sounds, bool openDevice) : sounds_(std::move(sounds)) {
    if (!openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::logLine(std::string("Audio: no sound device (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Mixer::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With no changes allowed (the last 0), SDL converts to the device's own format, so the
    // callback can rely on mono floats at kSampleRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        eng::logLine(std::string("Audio: no sound device (") + SDL_GetError() + "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused; the callback starts running from here, when all members are
    // already built.
    SDL_PauseAudioDevice(device_, 0);
}

Mixer::~Mixer() {
    if (device_ != 0) {
        // Closing the device ends the callbacks before the members they use are destroyed. The
        // subsystem is let go only here or after a failed open, once for its one start.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void Mixer::callback(void* self, std::uint8_t* stream, int len) {
    auto* m = static_cast<Mixer*>(self);
    m->render(std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(len) / sizeof(float)));
}

void Mixer::render(std::span<float> out) {
    std::lock_guard lock(mutex_);
    // Rebuilt under the lock each time, because sync() moves voices to new addresses. The vector
    // is kept between calls to reuse its memory.
    scratch_.clear();
    for (auto& [obj, t] : tracks_) scratch_.push_back(&t.voice);
    mixVoices(out, scratch_);
}

std::size_t Mixer::sounding() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(tracks_.begin(), tracks_.end(), [](const auto& kv) { return !kv.second.voice.finished(); }));
}

// Must be called without mutex_ held, as the spoken branch locks it and the mutex is not
// recursive. That branch returns what a track already holds, even null, so a missing sentence is
// not asked for again while its track lasts.
Samples Mixer::samplesFor(const std::string& clip) {
    // A spoken sentence sounds once: its samples stay with its track only.
    if (clip.starts_with(eng::kSpokenClipPrefix)) {
        {
            std::lock_guard lock(mutex_);
            for (const auto& [obj, t] : tracks_)
                if (t.clip == clip) return t.voice.samples;
        }
        Samples s = sounds_ ? sounds_(clip) : nullptr;
        if (!s) eng::logLine("Audio: no sound for the spoken clip \"" + clip + "\"");
        return s;
    }
    auto it = cache_.find(clip);
    if (it != cache_.end()) return it->second;
    Samples s = sounds_ ? sounds_(clip) : nullptr;
    // Cached either way, so a missing sound is logged once.
    if (!s) eng::logLine("Audio: no sound for clip \"" + clip + "\"");
    cache_.emplace(clip, s);
    return s;
}

void Mixer::sync(const eng::Engine& engine) {
    const eng::Scene* scene = engine.currentScene();
    const float master = std::max(0.0f, engine.masterVolume());
    // A source first seen within a frame of its start begins at the start,
    // not a frame's worth of sound in.
    const float justStarted = engine.time().unscaledDeltaTime + 1e-4f;

    wanted_.clear();
    if (scene) {
        scene->forEachActive([this](eng::GameObject& o) {
            const eng::AudioSource* a = o.audio();
            if (!a || !a->playing || o.destroyed()) return;
            wanted_.push_back({&o, a, samplesFor(a->clip)});
        });
    }

    std::lock_guard lock(mutex_);
    // The same sources carrying on: only their volume and loop can change.
    bool same = wanted_.size() == tracks_.size();
    // The count catches a source that stopped, the lookup a new object, clip or play count.
    // Positions are left alone, so the voices go on from where the device got to.
    for (std::size_t i = 0; same && i < wanted_.size(); ++i) {
        auto found = tracks_.find(wanted_[i].obj);
        same = found != tracks_.end() && found->second.clip == wanted_[i].src->clip &&
               found->second.playCount == wanted_[i].src->playCount;
    }
    if (same) {
        for (const Wanted& w : wanted_) {
            Track& tr = tracks_.find(w.obj)->second;
            tr.voice.gain = std::max(0.0f, w.src->volume) * master;
            tr.voice.loop = w.src->loop;
        }
        return;
    }
    std::map<const eng::GameObject*, Track> next;
    for (const Wanted& w : wanted_) {
        const eng::AudioSource& a = *w.src;
        auto it = tracks_.find(w.obj);
        Track t;
        if (it != tracks_.end() && it->second.clip == a.clip && it->second.playCount == a.playCount) {
            t = std::move(it->second);  // carries on
        } else {
            bool restart = it != tracks_.end() && it->second.clip == a.clip;
            t.clip = a.clip;
            t.playCount = a.playCount;
            t.voice.samples = w.samples;
            // Replaying the same clip starts at 0. Otherwise a position beyond the first frame is
            // kept: 2.5 seconds is sample 110250.
            float from = restart || a.position <= justStarted ? 0.0f : a.position;
            t.voice.position = static_cast<std::size_t>(std::max(0.0f, from) * kSampleRate);
            // Brings a late start inside the loop: sample 110250 of a 44100-sample clip becomes
            // 22050. The check for empty samples avoids a remainder by zero.
            if (w.samples && a.loop && !w.samples->empty()) t.voice.position %= w.samples->size();
        }
        t.voice.gain = std::max(0.0f, a.volume) * master;
        t.voice.loop = a.loop;
        next.emplace(w.obj, std::move(t));
    }
    // Tracks not carried over are left in the old map, which is destroyed before the lock is
    // released, so their sources fall silent and spoken samples lose their track.
    tracks_.swap(next);
}

}  // namespace sdl
