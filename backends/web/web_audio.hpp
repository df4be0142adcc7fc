#pragma once
// Plays the engine's audio sources through the page's WebAudio context, the
// way the desktop mixer does: every frame sync() mirrors the scene's sources
// (a new play() restarts a voice, a stopped source falls silent, volume and
// loop follow the source times the master volume).
//
// Sounds are synthesized when a source first needs them, not up front, and
// warmUp() renders one more of the remaining ones per call, so that idle
// frames after the menu is up make the rest ready before they are heard.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "eng/engine.hpp"

namespace web {

// Mono float samples at `rate` for a clip name; empty when there is none.
using Synthesizer = std::function<std::vector<float>(const std::string& clip, int rate)>;

class WebAudio {
public:
    static constexpr int kSampleRate = 44100;
    WebAudio(Synthesizer synth, std::vector<std::string> allClips);

    void sync(const eng::Engine& engine);
    // Renders one clip not rendered yet; false when all are.
    bool warmUp();

private:
    struct Voice {
        std::string clip;
        unsigned playCount = 0;
        int id = 0;
        float gain = -1;
        bool loop = false;
    };
    int clipId(const std::string& clip);  // rendered and known to the page; 0 for none

    Synthesizer synth_;
    std::vector<std::string> allClips_;
    std::map<std::string, int, std::less<>> clips_;  // rendered (id > 0) or missing (0)
    std::map<const eng::GameObject*, Voice> voices_;
    int nextVoice_ = 1;
};

}  // namespace web
