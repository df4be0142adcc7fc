#include "progress/play_settings_sheet.hpp"

#include <cmath>

#include "arabic_shaper.hpp"
#include "children/child_prefs.hpp"
#include "eng/engine.hpp"
#include "progress/progress_screen.hpp"
#include "learning/summary.hpp"
#include "state/keys.hpp"
#include "screen_kit/objects.hpp"

namespace progress {
namespace {

using screen_kit::show;

}  // namespace

void PlaySettingsSheet::onEnable() {
    texts_ = loadProgressTexts(engine().resources(), engine().prefs().getString(state::keys::jezik, "local_en"));
    show(Tabla, false);
    setText(PodesavanjaTekst, texts_[T::PlaySettings]);
    setText(Naslov, texts_[T::PlaySettings]);
    setText(PolakoTekst, wrapWords(texts_[T::CalmPace], kLabelLine));
    setText(MirnaSlikaTekst, wrapWords(texts_[T::LessMotion], kLabelLine));
    setText(OkTekst, texts_[T::Ok]);
    placeRow(PolakoTekst, DugmePolako);
    placeRow(MirnaSlikaTekst, DugmeMirnaSlika);
    setText(MinutaTekst, wrapWords(texts_[T::PracticeMinutes], kMinutesLine));
    placeRow(MinutaTekst, nullptr);
    for (eng::GameObject* b : DugmeMinuta) placeRow(nullptr, b, b ? b->localPosition().x : 0);
    showSwitches();
    showMinutes();
}

// Arabic reads from the right: its labels end at the sheet's right side and
// the switches stand at the left.
void PlaySettingsSheet::placeRow(eng::GameObject* label, eng::GameObject* button, float buttonX) {
    const bool rtl = texts_.rightToLeft();
    if (label && label->text()) {
        label->text()->anchor = rtl ? eng::TextAnchor::Right : eng::TextAnchor::Left;
        eng::Vec3 at = label->localPosition();
        at.x = rtl ? -labelX : labelX;
        label->setLocalPosition(at);
    }
    if (button) {
        eng::Vec3 at = button->localPosition();
        const float x = std::fabs(buttonX != 0 ? buttonX : switchX);
        at.x = rtl ? -x : x;
        button->setLocalPosition(at);
    }
}

void PlaySettingsSheet::setText(eng::GameObject* o, const std::string& s) {
    if (!o || !o->text()) return;
    if (!texts_.rightToLeft()) {
        o->text()->text = s;
        return;
    }
    // Each line shaped by itself, so the lines keep their order.
    std::string shaped;
    std::size_t from = 0;
    while (true) {
        const std::size_t nl = s.find('\n', from);
        shaped += eng::shapeArabic(s.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        if (nl == std::string::npos) break;
        shaped += '\n';
        from = nl + 1;
    }
    o->text()->text = shaped;
}

int PlaySettingsSheet::whose() const {
    const auto* screen = ProgressScreen ? ProgressScreen->getBehaviour<progress::ProgressScreen>() : nullptr;
    return childList && screen ? screen->dete : 0;
}

int PlaySettingsSheet::read(std::string_view key, int fallback) const {
    const int child = whose();
    return child > 0 ? childList->findIntOf(child, key).value_or(fallback) : engine().prefs().getInt(key, fallback);
}

void PlaySettingsSheet::write(std::string_view key, int value) {
    const int child = whose();
    if (child > 0)
        childList->setIntOf(child, key, value);
    else
        engine().prefs().setInt(key, value);
}

void PlaySettingsSheet::showSwitches() {
    show(IksicPolako, read(state::keys::polako, 0) != 1);
    show(IksicMirnaSlika, read(state::keys::mirnaSlika, 0) != 1);
}

void PlaySettingsSheet::Prebaci(std::string_view key) {
    write(key, read(key, 0) == 1 ? 0 : 1);
    showSwitches();
}

int PlaySettingsSheet::minutes() const {
    const int m = read(state::keys::vezbaMinuta, learning::kDefaultPracticeMinutes);
    for (int allowed : learning::kPracticeMinutes)
        if (m == allowed) return m;
    return learning::kDefaultPracticeMinutes;
}

void PlaySettingsSheet::showMinutes() {
    const int chosen = minutes();
    for (std::size_t i = 0; i < MaskeMinuta.size() && i < learning::kPracticeMinutes.size(); ++i)
        show(MaskeMinuta[i], learning::kPracticeMinutes[i] != chosen);
}

void PlaySettingsSheet::PostaviMinute(int m) {
    for (int allowed : learning::kPracticeMinutes)
        if (m == allowed) write(state::keys::vezbaMinuta, m);
    showMinutes();
}

void PlaySettingsSheet::update() {
    const eng::InputState& in = engine().input();
    const bool open = Tabla && Tabla->activeSelf();
    if (open && in.keyUp(eng::Key::Escape)) {
        show(Tabla, false);
        return;
    }
    if (!in.pointerUp) return;
    eng::GameObject* hit = engine().raycast(in.pointer);
    if (!hit) return;
    if (!open) {
        if (hit == DugmePodesavanja) {
            // The child shown may have changed since the screen opened.
            showSwitches();
            showMinutes();
            show(Tabla, true);
        }
        return;
    }
    if (hit == DugmePolako) Prebaci(state::keys::polako);
    if (hit == DugmeMirnaSlika) Prebaci(state::keys::mirnaSlika);
    for (std::size_t i = 0; i < DugmeMinuta.size() && i < learning::kPracticeMinutes.size(); ++i)
        if (hit == DugmeMinuta[i]) PostaviMinute(learning::kPracticeMinutes[i]);
    if (hit == DugmeOk) show(Tabla, false);
}

void PlaySettingsSheet::describe(eng::FieldVisitor& v) {
    v.field("DugmePodesavanja", DugmePodesavanja);
    v.field("PodesavanjaTekst", PodesavanjaTekst);
    v.field("Tabla", Tabla);
    v.field("Naslov", Naslov);
    v.field("DugmePolako", DugmePolako);
    v.field("IksicPolako", IksicPolako);
    v.field("PolakoTekst", PolakoTekst);
    v.field("DugmeMirnaSlika", DugmeMirnaSlika);
    v.field("IksicMirnaSlika", IksicMirnaSlika);
    v.field("MirnaSlikaTekst", MirnaSlikaTekst);
    v.field("MinutaTekst", MinutaTekst);
    v.field("DugmeMinuta", DugmeMinuta);
    v.field("MaskeMinuta", MaskeMinuta);
    v.field("DugmeOk", DugmeOk);
    v.field("OkTekst", OkTekst);
    v.field("ProgressScreen", ProgressScreen);
    v.field("labelX", labelX);
    v.field("switchX", switchX);
}

}  // namespace progress
