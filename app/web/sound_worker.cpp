// The page's sound worker: the game's synthesizer and sound bank on their own
// thread (backends/web/page/sound_worker.js calls these), so no sound is
// rendered on the game's thread and the first frame waits for none.

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "eng/synth.hpp"
#include "sound_bank.hpp"

namespace {
std::vector<float> samples;
std::string names;
}  // namespace

extern "C" {

// Every sound's name, one a line, effects first, then the music loops.
EMSCRIPTEN_KEEPALIVE const char* sumsiege_sound_names() {
    names.clear();
    for (std::string_view n : scenes::soundNames()) {
        names += n;
        names += '\n';
    }
    return names.c_str();
}

// Renders one sound at `rate`; its samples stay valid until the next call.
// Returns the sample count (0 for no such sound).
EMSCRIPTEN_KEEPALIVE int sumsiege_sound_render(const char* name, int rate) {
    samples.clear();
    if (const eng::SoundRecipe* r = scenes::findSound(name ? name : "")) samples = eng::synthesize(*r, rate);
    return static_cast<int>(samples.size());
}

EMSCRIPTEN_KEEPALIVE const float* sumsiege_sound_samples() { return samples.data(); }

}  // extern "C"

int main() { return 0; }
