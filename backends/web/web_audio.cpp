/*
 * Mirrors the scene's playing audio sources into page voices by comparing them with the voices
 * kept from the previous frame. A voice that still matches its source moves from the old map to
 * the new one, so whatever remains in the old map has lost its source and is stopped.
 */
#include "web/web_audio.hpp"

#include <algorithm>

#include "web/page_bridge.hpp"

namespace web {

// Entries are never erased, so size plus one stays unique: the first clip gets 1, the second 2.
// The page learns the name before the caller's play call uses the id.
int WebAudio::clipId(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    int id = static_cast<int>(clips_.size()) + 1;
    clips_.emplace(clip, id);
    sumsiege_audio_define_clip(id, clip.c_str());
    return id;
}

void WebAudio::sync(const eng::Engine& engine) {
    const float master = std::max(0.0f, engine.masterVolume());
    // A source first seen within a frame of its start begins at the start.
    const float justStarted = engine.time().unscaledDeltaTime + 1e-4f;
    std::map<const eng::GameObject*, Voice> next;
    if (const eng::Scene* scene = engine.currentScene()) {
        scene->forEach([&](eng::GameObject& o) {
            const eng::AudioSource* a = o.audio();
            if (!a || !a->playing || a->clip.empty() || o.destroyed() || !o.activeInHierarchy()) return;
            // Sentences read aloud are the browser's voice (WebSpeech).
            if (a->clip.starts_with(eng::kSpokenClipPrefix)) return;
            float gain = std::max(0.0f, a->volume) * master;
            auto it = voices_.find(&o);
            if (it != voices_.end() && it->second.clip == a->clip && it->second.playCount == a->playCount) {
                Voice v = it->second;
                voices_.erase(it);
                if (v.gain != gain || v.loop != a->loop) {
                    v.gain = gain;
                    v.loop = a->loop;
                    sumsiege_audio_set(v.id, gain, a->loop ? 1 : 0);
                }
                next.emplace(&o, v);
                return;
            }
            // Read before the erase below invalidates the iterator; true when the same clip was
            // played again.
            bool restart = it != voices_.end() && it->second.clip == a->clip;
            if (it != voices_.end()) {
                sumsiege_audio_stop(it->second.id);
                voices_.erase(it);
            }
            Voice v{a->clip, a->playCount, nextVoice_++, gain, a->loop};
            // With a 0.016 s frame the limit is 0.0161 s: a new source at 0.010 starts from 0, one
            // at 0.5 joins at 0.5.
            float from = restart || a->position <= justStarted ? 0.0f : a->position;
            sumsiege_audio_play(v.id, clipId(a->clip), from, gain, a->loop ? 1 : 0);
            next.emplace(&o, v);
        });
    }
    for (auto& [obj, v] : voices_) sumsiege_audio_stop(v.id);
    voices_.swap(next);
}

}  // namespace web
