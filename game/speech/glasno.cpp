#include "speech/glasno.hpp"

#include <cmath>

#include "speech/sentence.hpp"
#include "state/keys.hpp"

namespace speech {

namespace keys = state::keys;

void Glasno::describe(eng::FieldVisitor& v) {
    v.field("HolderZaTablu", HolderZaTablu);
    v.field("ukljuceno", ukljuceno);
}

void Glasno::ready() {
    if (ready_) return;
    ready_ = true;
    const eng::Prefs& p = engine().prefs();
    ukljuceno = p.getInt(keys::glasno) == 1 && engine().speech().available();
    if (ukljuceno) texts_ = localization::loadVerdictAndSpeech(engine().resources(), p.getString(keys::jezik, "local_en"));
}

void Glasno::start() {
    ready();
    // The first equation was put on the board before this start.
    if (question_) say(*question_, false);
}

void Glasno::Pitanje(int op, int x, int y, const std::array<int, 3>& answers) {
    ready();
    if (!ukljuceno) return;
    std::optional<eng::Utterance> next = equationUtterance(texts_, op, x, y, answers);
    // Told again of the question it already has (a right answer's new
    // question shows as the board slides in and is answerable once it is down).
    if (next == question_) return;
    question_ = std::move(next);
    if (question_ && started()) say(*question_, false);
}

void Glasno::Presuda(bool right) {
    ready();
    if (!ukljuceno) return;
    question_.reset();
    say(verdictUtterance(texts_, right), true);
}

void Glasno::Odgovor(int op, int x, int y, int result) {
    ready();
    if (!ukljuceno) return;
    question_.reset();
    if (std::optional<eng::Utterance> u = answerUtterance(texts_, op, x, y, result)) say(*u, true);
}

void Glasno::Ponovi() {
    if (ukljuceno && question_) say(*question_, false);
}

void Glasno::say(const eng::Utterance& u, bool verdict) {
    eng::AudioSource* src = gameObject().audio();
    if (!src || u.text.empty() || engine().prefs().getInt(keys::zvuk) != 1) return;
    // A verdict drops everything before it; an equation drops an older one.
    if (verdict || !sayingVerdict_) src->stop();
    std::erase_if(queue_, [verdict](const Pending& p) { return verdict || !p.verdict; });
    queue_.push_back({engine().speech().request(u), verdict});
}

bool Glasno::tappedBoard() const {
    const eng::InputState& in = engine().input();
    if (!in.pointerUp || !HolderZaTablu || !HolderZaTablu->activeInHierarchy()) return false;
    // Its buttons are answers and the pause; only the board itself repeats.
    if (engine().raycast(in.pointer)) return false;
    const eng::SpriteRenderer* r = HolderZaTablu->renderer();
    if (!r) return false;
    const eng::Vec3 at = engine().screenToWorld(in.pointer);
    const eng::Vec3 c = HolderZaTablu->position();
    return std::abs(at.x - c.x) <= r->size.x / 2 && std::abs(at.y - c.y) <= r->size.y / 2;
}

void Glasno::update() {
    if (!ukljuceno) return;
    eng::AudioSource* src = gameObject().audio();
    if (!src) return;
    if (engine().timeScale() == 0) {
        src->stop();
        queue_.clear();
        return;
    }
    if (tappedBoard()) Ponovi();
    if (src->isPlaying()) return;
    while (!queue_.empty()) {
        std::optional<eng::SpokenClip> clip = engine().speech().take(queue_.front().id);
        if (!clip) return;  // still being made
        const bool verdict = queue_.front().verdict;
        queue_.pop_front();
        if (clip->clip.empty()) continue;  // could not be made
        src->clip = clip->clip;
        src->clipLength = clip->seconds;
        src->play();
        sayingVerdict_ = verdict;
        return;
    }
}

}  // namespace speech
