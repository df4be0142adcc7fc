#pragma once
// How the battle plays for the child, chosen by a parent behind the parents'
// question: a button on the progress screen opens a small sheet with two
// switches, the calm pace ("polako": the zombies wait while a question waits
// for its answer) and less motion ("mirnaSlika": no flashing frame, hit bursts
// or sparkles). A switch writes its key at once, 1 on and 0 off; a cross over
// a switch shows it off, as on the settings screen. Below them the length of
// a practice session ("vezbaMinuta"): three buttons, 3, 5 and 10 minutes, the
// chosen one bright (a stored value that is none of them shows 5). The sheet
// takes every tap while it shows; OK or Escape closes it.
//
// The sheet is the child's whose progress the screen shows (chosen at its
// top, see ChildPicker): it shows that child's values as it opens and stores
// a change for them, whoever plays.

#include <string>
#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/object.hpp"
#include "progress/progress_texts.hpp"

namespace children {
class ChildPrefs;
}

namespace progress {

class PlaySettingsSheet : public eng::BehaviourOf<PlaySettingsSheet> {
public:
    static constexpr std::string_view kClassName = "PlaySettingsSheet";
    // A label's line breaks at spaces past this many characters.
    static constexpr std::size_t kLabelLine = 38;
    static constexpr std::size_t kMinutesLine = 24;  // beside three buttons

    eng::GameObject* DugmePodesavanja = nullptr;  // on the progress screen: opens the sheet
    eng::GameObject* PodesavanjaTekst = nullptr;
    eng::GameObject* Tabla = nullptr;  // the sheet, hidden until opened
    eng::GameObject* Naslov = nullptr;
    eng::GameObject* DugmePolako = nullptr;
    eng::GameObject* IksicPolako = nullptr;
    eng::GameObject* PolakoTekst = nullptr;
    eng::GameObject* DugmeMirnaSlika = nullptr;
    eng::GameObject* IksicMirnaSlika = nullptr;
    eng::GameObject* MirnaSlikaTekst = nullptr;
    eng::GameObject* MinutaTekst = nullptr;
    std::vector<eng::GameObject*> DugmeMinuta;  // 3, 5 and 10 minutes
    std::vector<eng::GameObject*> MaskeMinuta;  // over the buttons not chosen
    eng::GameObject* DugmeOk = nullptr;
    eng::GameObject* OkTekst = nullptr;
    eng::GameObject* ProgressScreen = nullptr;  // the progress screen: whose sheet this is
    // The children on the device; null: a plain store, one child.
    children::ChildPrefs* childList = nullptr;
    // On the sheet: where a label begins (its right end in Arabic, mirrored)
    // and where the switches stand (on the left in Arabic).
    float labelX = -4.3f;
    float switchX = 3.8f;

    void onEnable() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    // Flips a stored switch between 0 and 1 and shows it.
    void Prebaci(std::string_view key);
    // Stores the minutes of a practice session and shows them chosen.
    void PostaviMinute(int minutes);
    // The minutes shown chosen: the stored ones when they are 3, 5 or 10.
    int minutes() const;

private:
    // The child whose values the sheet shows (0: the child playing).
    int whose() const;
    int read(std::string_view key, int fallback) const;
    void write(std::string_view key, int value);
    void showSwitches();
    void setText(eng::GameObject* o, const std::string& s);
    // A row's label and its button (at `buttonX`, 0: where the switches stand).
    void placeRow(eng::GameObject* label, eng::GameObject* button, float buttonX = 0);
    void showMinutes();
    ProgressTexts texts_;
};

}  // namespace progress
