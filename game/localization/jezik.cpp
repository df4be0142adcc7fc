/*
 * Reloads the menu's texts by activating the Parser object, either on return from a level or on a
 * press of the language button. Both paths end in PromeniJezik, which writes the language key only
 * while the store has none. Text for the "continue" label arrives separately, as a message that
 * receive looks up in kMessages.
 */
#include "localization/jezik.hpp"

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "state/keys.hpp"

namespace localization {

namespace keys = state::keys;

namespace {
const eng::MessageEntry<Jezik> kMessages[] = {
    {"SetContinueText",
     [](Jezik& self, const eng::MessageArg& arg) {
         if (auto* s = std::get_if<std::string>(&arg)) {
             self.SetContinueText(*s);
         } else {
             eng::logLine("Jezik: \"SetContinueText\" without a text argument; ignored");
         }
     }},
};
}  // namespace

void Jezik::start() {
    eng::Prefs& prefs = engine().prefs();
    if (prefs.getInt(keys::izdruge2) == 1) PromeniJezik(prefs.getString(keys::jezik));
    // Cleared after the test, so one return from a level reloads the texts once.
    prefs.setInt(keys::izdruge2, 0);
}

void Jezik::update() {
    const eng::InputState& in = engine().input();
    // The null test also keeps a missing button from matching a raycast that yields null.
    if (!in.pointerDown || !dugmencezajezik) return;
    if (engine().raycast(in.pointer) != dugmencezajezik) return;
    // Hidden first, so that setActive(true) in PromeniJezik is a real activation and loads the
    // texts.
    if (Parser) Parser->setActive(false);
    ++brjez;
    // Keeps the index inside the array: after 18 comes 19, which wraps to 0, "local_en".
    if (brjez < 0 || brjez >= static_cast<int>(kButtonLanguages.size())) brjez = 0;
    PromeniJezik(kButtonLanguages[static_cast<std::size_t>(brjez)]);
}

void Jezik::PromeniJezik(std::string_view pom) {
    eng::Prefs& prefs = engine().prefs();
    if (!prefs.hasKey(keys::jezik)) {
        // Only reached when coming back from a level with no language stored:
        // an empty key names no text table, so nothing is stored.
        if (pom.empty()) {
            eng::logLine("Jezik: no language to store; \"jezik\" stays unset");
        } else {
            prefs.setString(keys::jezik, pom);
            prefs.flush();
        }
    }
    if (Parser) {
        Parser->setActive(true);
    } else {
        eng::logLine("Jezik: no Parser object; the texts are not reloaded");
    }
}

void Jezik::SetContinueText(std::string s) { ContinueText = std::move(s); }

bool Jezik::receive(std::string_view name, const eng::MessageArg& arg) {
    return eng::dispatchMessage(*this, kMessages, name, arg);
}

void Jezik::describe(eng::FieldVisitor& v) {
    v.field("Parser", Parser);
    v.field("ContinueText", ContinueText);
    v.field("dugmencezajezik", dugmencezajezik);
    v.field("brjez", brjez);
}

}  // namespace localization
