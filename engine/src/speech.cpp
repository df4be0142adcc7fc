/*
 * Records utterances and gives each a clip length estimated from its text, without making any
 * audio. request returns an id, which take exchanges once for the clip.
 */
#include "eng/speech.hpp"

#include <algorithm>

#include "eng/utf8.hpp"

namespace eng {

float SpeechRecorder::secondsFor(std::string_view text) {
    // Decoded characters count, not bytes: five letters give 0.8 s.
    return 0.3f + 0.1f * static_cast<float>(decodeUtf8(text).size());
}

std::uint64_t SpeechRecorder::request(const Utterance& u) {
    spoken_.push_back(u);
    const std::uint64_t id = next_++;
    made_.emplace_back(id, secondsFor(u.text));
    return id;
}

std::optional<SpokenClip> SpeechRecorder::take(std::uint64_t id) {
    auto it = std::find_if(made_.begin(), made_.end(), [id](const auto& m) { return m.first == id; });
    // An unknown or already taken id gives a default clip, not nullopt.
    if (it == made_.end()) return SpokenClip{};
    SpokenClip c{std::string(kSpokenClipPrefix) + std::to_string(id), it->second};
    made_.erase(it);
    return c;
}

std::vector<Utterance> SpeechRecorder::takeSpoken() {
    std::vector<Utterance> out;
    out.swap(spoken_);
    return out;
}

}  // namespace eng
