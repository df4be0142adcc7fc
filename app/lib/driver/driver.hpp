#pragma once
// The headless driver: JSON lines in, exactly one JSON line out per request.
// It plays the part of a player (taps, keys, time) and of the phone's native
// side (named messages), and lets a test read the game's state. Its game
// speaks without sound: the sentences it says are kept for the "speech" op.

#include <functional>
#include <string>

#include "eng/engine.hpp"

namespace children {
class ChildPrefs;
}

namespace app {

class Driver {
public:
    // `screenshot` renders the current frame to a PNG; it may be empty when no
    // renderer is available, and then the request answers an error.
    using Screenshot = std::function<bool(const std::string& path, std::string& error)>;

    // `childList`: the children on the device, as the game plays on them
    // (null: a plain store, one child, and the "children" request refused).
    Driver(eng::Engine& engine, Screenshot screenshot = {}, children::ChildPrefs* childList = nullptr);

    // Handles one request line and returns the reply line (without newline).
    std::string handle(const std::string& line);
    bool quitRequested() const { return quit_; }

    // Runs the request loop on the given streams until "quit" or end of input.
    int run(std::FILE* in, std::FILE* out);

private:
    eng::Engine& engine_;
    eng::SpeechRecorder speech_;
    Screenshot screenshot_;
    children::ChildPrefs* childList_;
    bool quit_ = false;
};

}  // namespace app
