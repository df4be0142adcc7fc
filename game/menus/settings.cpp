/*
 * Keeps the settings screen and the store in step: start sets the crosses and masks from the
 * stored values, and update turns each released tap into a store write plus the matching change on
 * screen. The language takes a longer path, since the new key is stored first, the text loader is
 * then shown again, and after a short wait CheckJezik rewrites this screen's own texts. CheckJezik
 * also runs each time the screen is shown, so it may come before start. Whether speech is
 * available is asked again at intervals, because the answer can change while the screen is open.
 */
#include "menus/settings.hpp"

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "eng/references.hpp"
#include "eng/utf8.hpp"
#include "arabic_shaper.hpp"
#include "localization/verdict_and_speech.hpp"
#include "menus/language_names.hpp"
#include "menus/screen.hpp"
#include "state/keys.hpp"

namespace menus {

namespace keys = state::keys;

namespace {
constexpr std::string_view kDefaultLanguage = "local_en";

// A label longer than `perLine` characters on two lines, broken at the space
// nearest its middle; a shorter one, or one without a space, as it is.
std::string onTwoLinesPast(const std::string& text, std::size_t perLine) {
    // Decoded first, so that length and middle are counted in characters and not in UTF-8 bytes,
    // which would make Cyrillic or Arabic labels seem too long.
    std::u32string chars = eng::decodeUtf8(text);
    if (chars.size() <= perLine) return text;
    // The length itself stands for "no space found", as no index can equal it.
    std::size_t best = chars.size();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] != U' ') continue;
        const auto off = [&](std::size_t at) { return at > chars.size() / 2 ? at - chars.size() / 2 : chars.size() / 2 - at; };
        // On a tie the earlier space stays, since only a strictly nearer one replaces it. "Read
        // the text aloud" has 19 characters and its middle at 9; the spaces at 4, 8 and 13 lie 5,
        // 1 and 4 away, so it breaks after "the".
        if (best == chars.size() || off(i) < off(best)) best = i;
    }
    if (best == chars.size()) return text;
    chars[best] = U'\n';
    return eng::encodeUtf8(chars);
}
}  // namespace

void Settings::start() {
    eng::logUnsetReferences(*this);
    const eng::Prefs& p = engine().prefs();
    // Only a stored 1 hides a cross; any other value shows the setting as off.
    show(IksicDivision, p.getInt(keys::deljenje) != 1);
    show(IksicMultiplication, p.getInt(keys::mnozenje) != 1);
    show(IksicSubstraction, p.getInt(keys::oduzimanje) != 1);
    show(IksicVibration, p.getInt(keys::vibr) != 1);
    const int music = p.getInt(keys::music);
    // Music differs from the other settings here: both 1 and 2 count as on.
    show(IksicMusic, music != 1 && music != 2);
    show(IksicSoundEffects, p.getInt(keys::zvuk) != 1);
    showGlasno();
    const int d = p.getInt(keys::tezina);
    if (d >= 1 && d <= 3)
        showMasks(d);
    else
        eng::logLine("Settings: stored difficulty " + std::to_string(d) + " is not 1..3; the masks stay as they are");
}

void Settings::update() {
    const double now = engine().time().unscaledTime;
    // nextSpeechCheck_ starts at 0, so the first update checks at once and later ones wait
    // kSpeechCheckSeconds. Unscaled time keeps the interval independent of the game's time scale.
    if (now >= nextSpeechCheck_) {
        nextSpeechCheck_ = now + kSpeechCheckSeconds;
        showGlasno();
    }
    const eng::InputState& in = engine().input();
    if (in.keyUp(eng::Key::Escape)) leave();
    if (!in.pointerUp) return;
    eng::GameObject* hit = underPointer(engine());
    if (!hit) return;
    if (hit == DugmeBack) {
        leave();
    } else if (hit == DugmeGeneral) {
        // Switching tabs swaps the pages and the depth of the two panels: the front and back
        // positions differ only in z, 0 against 1.
        show(General1);
        hide(Math2);
        if (TablaMath) TablaMath->setPosition(kMathBack);
        if (TablaGeneral) TablaGeneral->setPosition(kGeneralFront);
    } else if (hit == DugmeMath) {
        hide(General1);
        show(Math2);
        if (TablaMath) TablaMath->setPosition(kMathFront);
        if (TablaGeneral) TablaGeneral->setPosition(kGeneralBack);
    } else if (hit == DugmeJezik) {
        PromeniJezik();
    } else if (hit == DugmeVibration) {
        PrekidacVibracija();
    } else if (hit == DugmeSubstraction) {
        PrekidacOduzimanje();
    } else if (hit == DugmeMultiplication) {
        PrekidacMnozenje();
    } else if (hit == DugmeDivision) {
        PrekidacDeljenje();
    } else if (hit == DugmeGlasno) {
        PrekidacGlasno();
    } else if (hit == DugmeEasy) {
        chooseDifficulty(1);
    } else if (hit == DugmeNormal) {
        chooseDifficulty(2);
    } else if (hit == DugmeHard) {
        chooseDifficulty(3);
    }
}

void Settings::leave() {
    show(PrvaSlika);
    hide(&gameObject());
}

// Reads the language from the store and not from a parameter, so it serves both the screen's
// opening and the delayed refresh after a change.
void Settings::CheckJezik() {
    const std::string jezik = engine().prefs().getString(keys::jezik, kDefaultLanguage);
    SetJezikText(jezik);
    // The read-aloud row's texts follow the language too.
    const localization::VerdictAndSpeech t = localization::loadVerdictAndSpeech(engine().resources(), jezik);
    // Arabic is broken into lines in reading order, then shaped line by line.
    const bool rtl = t.language == "local_ar";
    const std::string label = onTwoLinesPast(t.glasnoLabel, kCardLineCharacters);
    // Only the label was broken in two; the note is used as loaded. Either object may be unset or
    // have no text, and is then skipped without affecting the other.
    for (auto [o, text] : {std::pair{tekstGlasno, &label}, std::pair{napomenaGlasno, &t.glasnoUnavailable}})
        if (o && o->text()) o->text()->text = rtl ? eng::shapeArabic(*text) : *text;
    // So does whether it can be said: a browser may have voices for some
    // languages only, and may find them after the page has loaded.
    showGlasno();
}

void Settings::SetJezikText(const std::string& jezik) {
    auto label = languageLabel(jezik);
    if (!label) {
        eng::logLine("Settings: unknown language key " + eng::quotedForLog(jezik) +
                     "; the language label stays as it is");
        return;
    }
    if (imejezikatext && imejezikatext->text()) imejezikatext->text()->text = *label;
}

void Settings::PromeniJezik() {
    eng::Prefs& p = engine().prefs();
    const std::string now = p.getString(keys::jezik, kDefaultLanguage);
    // Stored before the loader is shown and before the delayed CheckJezik, which reads this key
    // again.
    p.setString(keys::jezik, nextLanguage(now));
    // Showing the text loader again reloads every text in the new language.
    if (Parser) {
        // The reload comes from being shown, so a loader that is already active has to be hidden
        // first.
        if (Parser->activeSelf()) Parser->setActive(false);
        Parser->setActive(true);
    } else {
        eng::logLine("Settings: no text loader is set; the texts stay in the previous language");
    }
    startSequence(CheckJezikKor());
}

// Only the wait lies between the tap and the refresh; the key is read after it. Two quick taps
// start two of these, and both end on the language stored last.
eng::Sequence Settings::CheckJezikKor() {
    co_await eng::waitSeconds(kLabelRefreshSeconds);
    CheckJezik();
}

// Changes the stored value and the cross together, the cross showing while the value is 0. Any
// value other than 0 counts as on here, so a tap takes it to 0.
void Settings::toggle(std::string_view key, eng::GameObject* cross) {
    eng::Prefs& p = engine().prefs();
    // A missing key reads as off, yet its first tap writes 0 and leaves the
    // cross as it is; only the second tap switches it on.
    if (!p.hasKey(key)) {
        p.setInt(key, 0);
    } else if (p.getInt(key) != 0) {
        p.setInt(key, 0);
        show(cross);
    } else {
        p.setInt(key, 1);
        hide(cross);
    }
}

void Settings::PrekidacVibracija() { toggle(keys::vibr, IksicVibration); }
void Settings::PrekidacOduzimanje() { toggle(keys::oduzimanje, IksicSubstraction); }
void Settings::PrekidacMnozenje() { toggle(keys::mnozenje, IksicMultiplication); }
void Settings::PrekidacDeljenje() { toggle(keys::deljenje, IksicDivision); }

// Read aloud is off unless switched on; where nothing can be spoken the
// note stands in the toggle's place.
void Settings::PrekidacGlasno() {
    eng::Prefs& p = engine().prefs();
    // Anything but 1 counts as off, so unlike toggle a missing key needs no extra tap: the first
    // one writes 1.
    p.setInt(keys::glasno, p.getInt(keys::glasno) == 1 ? 0 : 1);
    showGlasno();
}

void Settings::showGlasno() {
    const bool can = engine().speech().available();
    show(DugmeGlasno, can);
    show(napomenaGlasno, !can);
    if (tekstGlasno) {
        if (!glasnoLabelPlaced_) {
            // The scene's position is saved once, before the label is first moved. Each later call
            // starts from it and not from the current place, so the repeated checks do not add up:
            // a label at height 1 stands at 1.22 with the note, never at 1.44.
            glasnoLabelAt_ = tekstGlasno->localPosition();
            glasnoLabelPlaced_ = true;
        }
        tekstGlasno->setLocalPosition(can ? glasnoLabelAt_ : glasnoLabelAt_ + eng::Vec3{0, kLabelLiftForNote, 0});
    }
    show(IksicGlasno, engine().prefs().getInt(keys::glasno) != 1);
}

void Settings::chooseDifficulty(int d) {
    engine().prefs().setInt(keys::tezina, d);
    showMasks(d);
}

// For d from 1 to 3 exactly one mask is hidden: 2 uncovers Normal and covers Easy and Hard. start
// checks the range before calling, and the buttons pass fixed values.
void Settings::showMasks(int d) {
    show(MaskaEasy, d != 1);
    show(MaskaNormal, d != 2);
    show(MaskaHard, d != 3);
}

// The order of the button lines matters to the keyboard, so a new button belongs at its place
// among the cards and not simply at the end.
void Settings::describe(eng::FieldVisitor& v) {
    v.field("TablaMath", TablaMath);
    v.field("TablaGeneral", TablaGeneral);
    v.field("PrvaSlika", PrvaSlika);
    v.field("DugmeGeneral", DugmeGeneral);
    v.field("DugmeMath", DugmeMath);
    v.field("DugmeBack", DugmeBack);
    v.field("DugmeSoundEff", DugmeSoundEff);
    v.field("DugmeMusic", DugmeMusic);
    v.field("DugmeVibration", DugmeVibration);
    // Read aloud before the language: the keyboard's Tab follows the cards
    // row by row.
    v.field("DugmeGlasno", DugmeGlasno);
    v.field("DugmeSubstraction", DugmeSubstraction);
    v.field("DugmeMultiplication", DugmeMultiplication);
    v.field("DugmeDivision", DugmeDivision);
    v.field("DugmeEasy", DugmeEasy);
    v.field("DugmeNormal", DugmeNormal);
    v.field("DugmeHard", DugmeHard);
    v.field("General1", General1);
    v.field("Math2", Math2);
    v.field("MaskaEasy", MaskaEasy);
    v.field("MaskaNormal", MaskaNormal);
    v.field("MaskaHard", MaskaHard);
    v.field("IksicSoundEffects", IksicSoundEffects);
    v.field("IksicMusic", IksicMusic);
    v.field("IksicVibration", IksicVibration);
    v.field("IksicSubstraction", IksicSubstraction);
    v.field("IksicMultiplication", IksicMultiplication);
    v.field("IksicDivision", IksicDivision);
    v.field("imejezikatext", imejezikatext);
    v.field("DugmeJezik", DugmeJezik);
    v.field("Parser", Parser);
    v.field("tekstGlasno", tekstGlasno);
    v.field("IksicGlasno", IksicGlasno);
    v.field("napomenaGlasno", napomenaGlasno);
}

}  // namespace menus
