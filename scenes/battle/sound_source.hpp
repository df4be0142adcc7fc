#pragma once
// An audio source for scene content, its clip's length taken from the sound bank.

#include <string>

#include "eng/log.hpp"
#include "eng/scene.hpp"
#include "eng/synth.hpp"
#include "sound_bank.hpp"

namespace scenes::battle {

inline eng::AudioSource& addSound(eng::GameObject& o, const std::string& clip, bool loop = false) {
    eng::AudioSource& a = o.addAudio();
    a.clip = clip;
    a.loop = loop;
    if (const eng::SoundRecipe* r = findSound(clip)) {
        a.clipLength = eng::durationSeconds(*r);
    } else {
        eng::logLine("Battle scene: the sound bank has no sound \"" + clip + "\"; " + o.name() + " stays silent");
    }
    return a;
}

}  // namespace scenes::battle
