#pragma once
// The web game's voice: the browser's own speech (speechSynthesis), asked
// for by the page (page_speech.js) in the language of the sentence's text
// table with a voice of that language. The browser makes and plays the sound
// itself, so a sentence's clip is ready at once and stands for the browser
// saying it: every frame sync() has the page say the sentence an audio
// source starts (at the source's volume times the master volume), silences
// it when the source stops, and ends the source once the page tells that the
// browser is done. A browser without speech, or without a voice for the
// child's language, cannot speak: the settings say so.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "eng/engine.hpp"
#include "eng/speech.hpp"

namespace web {

class WebSpeech final : public eng::Speech {
public:
    // The language a browser is asked for, for a text table's key.
    using BrowserTag = std::function<std::string(std::string_view languageKey)>;
    // The key of the child's text table now.
    using ChildLanguage = std::function<std::string()>;

    // Sentences wait this long in number for their play; older ones go.
    static constexpr std::size_t kKeptSentences = 8;

    WebSpeech(BrowserTag tagFor, ChildLanguage childLanguage);

    bool available() const override;
    std::uint64_t request(const eng::Utterance& u) override;
    std::optional<eng::SpokenClip> take(std::uint64_t id) override;

    // After each frame: starts, silences and ends sentences as the scene's
    // audio sources play them.
    void sync(eng::Engine& engine);
    // The page: the browser is done with sentence `id` (said, cut off or
    // failed).
    void ended(std::uint64_t id);

    // How long a sentence's source lasts at most: the browser tells when it
    // is done, and one that never tells holds up the next sentence only this
    // long (twice the time a voice is expected to take).
    static float longestSeconds(std::string_view text);

private:
    struct Sentence {
        std::string text;
        std::string tag;
    };

    BrowserTag tagFor_;
    ChildLanguage childLanguage_;
    std::map<std::uint64_t, Sentence> sentences_;  // asked for and not yet said
    std::uint64_t next_ = 1;
    std::uint64_t saying_ = 0;  // the sentence the page is saying now
    std::uint64_t done_ = 0;    // the last one the page finished
};

}  // namespace web
