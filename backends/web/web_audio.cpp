#include "web/web_audio.hpp"

#include <algorithm>

#include "eng/log.hpp"
#include "web/page_bridge.hpp"

namespace web {

WebAudio::WebAudio(Synthesizer synth, std::vector<std::string> allClips)
    : synth_(std::move(synth)), allClips_(std::move(allClips)) {}

int WebAudio::clipId(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    std::vector<float> samples = synth_(clip, kSampleRate);
    int id = 0;
    if (samples.empty()) {
        eng::logLine("Sound: no sound named \"" + clip + "\"");
    } else {
        id = static_cast<int>(clips_.size()) + 1;
        sumsiege_audio_define_clip(id, samples.data(), static_cast<int>(samples.size()), kSampleRate);
    }
    clips_.emplace(clip, id);
    return id;
}

bool WebAudio::warmUp() {
    for (const std::string& c : allClips_)
        if (!clips_.count(c)) {
            clipId(c);
            return true;
        }
    return false;
}

void WebAudio::sync(const eng::Engine& engine) {
    const float master = std::max(0.0f, engine.masterVolume());
    const float justStarted = engine.time().unscaledDeltaTime + 1e-4f;
    std::map<const eng::GameObject*, Voice> next;
    if (const eng::Scene* scene = engine.currentScene()) {
        scene->forEach([&](eng::GameObject& o) {
            const eng::AudioSource* a = o.audio();
            if (!a || !a->playing || o.destroyed() || !o.activeInHierarchy()) return;
            float gain = std::max(0.0f, a->volume) * master;
            auto it = voices_.find(&o);
            if (it != voices_.end() && it->second.clip == a->clip && it->second.playCount == a->playCount) {
                Voice v = it->second;
                voices_.erase(it);
                if (v.gain != gain || v.loop != a->loop) {
                    v.gain = gain;
                    v.loop = a->loop;
                    if (v.id) sumsiege_audio_set(v.id, gain, a->loop ? 1 : 0);
                }
                next.emplace(&o, v);
                return;
            }
            bool restart = it != voices_.end() && it->second.clip == a->clip;
            if (it != voices_.end()) {
                if (it->second.id) sumsiege_audio_stop(it->second.id);
                voices_.erase(it);
            }
            Voice v{a->clip, a->playCount, 0, gain, a->loop};
            if (int clip = clipId(a->clip)) {
                v.id = nextVoice_++;
                float from = restart || a->position <= justStarted ? 0.0f : a->position;
                sumsiege_audio_play(v.id, clip, from, gain, a->loop ? 1 : 0);
            }
            next.emplace(&o, v);
        });
    }
    for (auto& [obj, v] : voices_)
        if (v.id) sumsiege_audio_stop(v.id);
    voices_.swap(next);
}

}  // namespace web
