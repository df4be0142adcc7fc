// Generate's verdict under the board: the words and the mark of a right answer
// or of one not yet right, in the player's language and reading direction;
// after a miss in practice, the right answer in the board's equation.

#include "quiz/generate.hpp"

#include "arabic_shaper.hpp"
#include "localization/verdict_and_speech.hpp"
#include "screen_kit/objects.hpp"
#include "speech/glasno.hpp"
#include "state/keys.hpp"

namespace quiz {

namespace {
using screen_kit::setText;
}  // namespace

void Generate::showVerdict(bool right, bool said) {
    if (!verdictWords_) {
        const std::string key = engine().prefs().getString(state::keys::jezik, "local_en");
        const localization::VerdictAndSpeech t = localization::loadVerdictAndSpeech(engine().resources(), key);
        const bool rtl = t.language == "local_ar";
        verdictWords_ = VerdictWords{rtl ? eng::shapeArabic(t.shownRight) : t.shownRight,
                                     rtl ? eng::shapeArabic(t.shownNotYet) : t.shownNotYet};
        // Right to left the shape stands right of the words, which end at it.
        if (rtl) {
            for (eng::GameObject* o : {tacnonetacno, znakTacno, znakNetacno}) {
                if (!o) continue;
                eng::Vec3 p = o->localPosition();
                o->setLocalPosition({-p.x, p.y, p.z});
            }
            if (tacnonetacno && tacnonetacno->text()) tacnonetacno->text()->anchor = eng::TextAnchor::Right;
        }
    }
    setText(tacnonetacno, right ? verdictWords_->right : verdictWords_->notYet);
    if (znakTacno) znakTacno->setActive(right);
    if (znakNetacno) znakNetacno->setActive(!right);
    if (glasno && said) glasno->Presuda(right);
}

void Generate::showRightAnswer() {
    if (jednacina && jednacina->text()) jednacina->text()->text += " = " + std::to_string(rezultat);
    // Read aloud says the answer in place of the verdict.
    showVerdict(false, false);
    if (glasno) glasno->Odgovor(shown_.op, shown_.x, shown_.y, rezultat);
}

}  // namespace quiz
