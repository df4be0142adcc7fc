#pragma once
// The settings screen: vibration and the three optional operations, the
// difficulty, the interface language, and the General and Math tabs. Every
// choice goes to the store at once. The sound-effects and music buttons on this
// screen belong to the menu audio; here only their crosses are set when the
// screen first opens.

#include <cstddef>
#include <string>
#include <string_view>

#include "eng/behaviour.hpp"
#include "eng/object.hpp"

namespace menus {

class Settings : public eng::BehaviourOf<Settings> {
public:
    static constexpr std::string_view kClassName = "Settings";

    eng::GameObject* TablaMath = nullptr;
    eng::GameObject* TablaGeneral = nullptr;
    eng::GameObject* PrvaSlika = nullptr;  // the main menu, shown on leaving
    eng::GameObject* DugmeGeneral = nullptr;
    eng::GameObject* DugmeMath = nullptr;
    eng::GameObject* DugmeBack = nullptr;
    eng::GameObject* DugmeSoundEff = nullptr;  // handled by the menu audio
    eng::GameObject* DugmeMusic = nullptr;     // handled by the menu audio
    eng::GameObject* DugmeVibration = nullptr;
    eng::GameObject* DugmeSubstraction = nullptr;
    eng::GameObject* DugmeMultiplication = nullptr;
    eng::GameObject* DugmeDivision = nullptr;
    eng::GameObject* DugmeEasy = nullptr;
    eng::GameObject* DugmeNormal = nullptr;
    eng::GameObject* DugmeHard = nullptr;
    eng::GameObject* General1 = nullptr;
    eng::GameObject* Math2 = nullptr;
    // Shown over a difficulty button while it is not the chosen one.
    eng::GameObject* MaskaEasy = nullptr;
    eng::GameObject* MaskaNormal = nullptr;
    eng::GameObject* MaskaHard = nullptr;
    // Crosses: shown means off.
    eng::GameObject* IksicSoundEffects = nullptr;
    eng::GameObject* IksicMusic = nullptr;
    eng::GameObject* IksicVibration = nullptr;
    eng::GameObject* IksicSubstraction = nullptr;
    eng::GameObject* IksicMultiplication = nullptr;
    eng::GameObject* IksicDivision = nullptr;
    eng::GameObject* imejezikatext = nullptr;  // the language's own name
    eng::GameObject* DugmeJezik = nullptr;
    eng::GameObject* Parser = nullptr;  // the menu's text loader
    // Read aloud ("glasno"): its label, its toggle and cross, and the note
    // shown instead of the toggle where nothing can be spoken.
    eng::GameObject* tekstGlasno = nullptr;
    eng::GameObject* DugmeGlasno = nullptr;
    eng::GameObject* IksicGlasno = nullptr;
    eng::GameObject* napomenaGlasno = nullptr;

    void onEnable() override { CheckJezik(); }
    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    void CheckJezik();
    void SetJezikText(const std::string& jezik);
    void PromeniJezik();
    eng::Sequence CheckJezikKor();
    void PrekidacVibracija();
    void PrekidacOduzimanje();
    void PrekidacMnozenje();
    void PrekidacDeljenje();
    void PrekidacGlasno();

    // Where the tab panels go: the chosen tab's panel comes to the front.
    static constexpr eng::Vec3 kMathFront{0, -1.12f, 0};
    static constexpr eng::Vec3 kMathBack{0, -1.12f, 1};
    static constexpr eng::Vec3 kGeneralFront{0, -1, 0};
    static constexpr eng::Vec3 kGeneralBack{0, -1, 1};
    static constexpr double kLabelRefreshSeconds = 0.05;
    // The read-aloud label on its card: one line up to this many characters,
    // two past it; it moves up this far while the note below it shows.
    static constexpr std::size_t kCardLineCharacters = 16;
    static constexpr float kLabelLiftForNote = 0.22f;
    // A browser may find its voices a while after the page has loaded: while
    // the screen shows, whether read aloud can be had is looked at this often.
    static constexpr double kSpeechCheckSeconds = 0.5;

private:
    void leave();
    void toggle(std::string_view key, eng::GameObject* cross);
    void chooseDifficulty(int d);
    void showMasks(int d);
    void showGlasno();

    bool glasnoLabelPlaced_ = false;
    eng::Vec3 glasnoLabelAt_{};  // where the scene put the read-aloud label
    double nextSpeechCheck_ = 0;
};

}  // namespace menus
