#include "web/web_speech.hpp"

#include <algorithm>
#include <charconv>

#include "web/page_bridge.hpp"

namespace web {

WebSpeech::WebSpeech(BrowserTag tagFor, ChildLanguage childLanguage)
    : tagFor_(std::move(tagFor)), childLanguage_(std::move(childLanguage)) {}

bool WebSpeech::available() const {
    return sumsiege_speech_has_voice(tagFor_(childLanguage_()).c_str()) != 0;
}

float WebSpeech::longestSeconds(std::string_view text) { return 2 * eng::SpeechRecorder::secondsFor(text); }

std::uint64_t WebSpeech::request(const eng::Utterance& u) {
    const std::uint64_t id = next_++;
    sentences_.emplace(id, Sentence{u.text, tagFor_(u.language)});
    while (sentences_.size() > kKeptSentences) sentences_.erase(sentences_.begin());
    return id;
}

std::optional<eng::SpokenClip> WebSpeech::take(std::uint64_t id) {
    auto it = sentences_.find(id);
    if (it == sentences_.end() || it->second.text.empty()) return eng::SpokenClip{};
    return eng::SpokenClip{std::string(eng::kSpokenClipPrefix) + std::to_string(id),
                           longestSeconds(it->second.text)};
}

void WebSpeech::ended(std::uint64_t id) {
    if (id == saying_) done_ = id;
}

namespace {
std::uint64_t sentenceOf(std::string_view clip) {
    if (!clip.starts_with(eng::kSpokenClipPrefix)) return 0;
    clip.remove_prefix(eng::kSpokenClipPrefix.size());
    std::uint64_t id = 0;
    auto [end, ec] = std::from_chars(clip.data(), clip.data() + clip.size(), id);
    return ec == std::errc() && end == clip.data() + clip.size() ? id : 0;
}
}  // namespace

void WebSpeech::sync(eng::Engine& engine) {
    const float master = std::max(0.0f, engine.masterVolume());
    std::uint64_t playing = 0;
    if (const eng::Scene* scene = engine.currentScene()) {
        scene->forEach([&](eng::GameObject& o) {
            eng::AudioSource* a = o.audio();
            if (!a || !a->playing || o.destroyed() || !o.activeInHierarchy()) return;
            const std::uint64_t id = sentenceOf(a->clip);
            if (id == 0) return;
            if (id == done_) {
                a->stop();  // the browser has said it: the next may follow
                return;
            }
            playing = id;
            if (id == saying_) return;
            // The browser has one voice: a new sentence cuts off the one
            // before, as the game asks only once that one is over or when
            // it is to be cut off.
            saying_ = id;
            auto it = sentences_.find(id);
            const float gain = std::max(0.0f, a->volume) * master;
            if (it == sentences_.end() || gain <= 0) {
                sumsiege_speech_stop();
            } else {
                sumsiege_speech_say(static_cast<int>(id), it->second.text.c_str(), it->second.tag.c_str(),
                                    std::min(1.0f, gain));
                sentences_.erase(it);
            }
        });
    }
    if (playing == 0 && saying_ != 0) {
        // Stopped by the game (a verdict, the pause, a new equation) or gone
        // with its scene: the browser falls silent too.
        if (saying_ != done_) sumsiege_speech_stop();
        saying_ = 0;
    }
}

}  // namespace web
