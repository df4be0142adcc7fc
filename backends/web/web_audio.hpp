#pragma once
// Plays the engine's audio sources through the page's WebAudio context, the
// way the desktop mixer does: every frame sync() mirrors the scene's sources
// (a new play() restarts a voice, a stopped source falls silent, volume and
// loop follow the source times the master volume).
//
// The sounds themselves are synthesized by the page's sound worker
// (app/web/sound_worker.cpp), all of them one after another from the start,
// off the game's thread; a voice asked for before its sound is ready starts
// when it arrives, as far into the sound as the source has played.

#include <map>
#include <string>

#include "eng/engine.hpp"

namespace web {

class WebAudio {
public:
    void sync(const eng::Engine& engine);

private:
    struct Voice {
        std::string clip;
        unsigned playCount = 0;
        int id = 0;
        float gain = -1;
        bool loop = false;
    };
    int clipId(const std::string& clip);

    std::map<std::string, int, std::less<>> clips_;
    std::map<const eng::GameObject*, Voice> voices_;
    int nextVoice_ = 1;
};

}  // namespace web
