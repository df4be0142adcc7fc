#pragma once
// The menu's sound: the background music (off, track 1 or track 2), the click
// of the menu's buttons, and the settings screen's music and sound-effects
// buttons with their crosses and the music label.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/object.hpp"

namespace audio {

// What one stored "music" value means for the two tracks and the label.
struct MusicState {
    int value;
    float volume1;
    bool play1;
    float volume2;
    bool play2;
    std::string_view suffix;  // after the music label
    bool crossShown;
};

// Indexed by the stored value; the music button steps to the next row.
inline constexpr std::array<MusicState, 3> kMusicStates{{
    {0, 0.0f, false, 0.0f, false, " ", true},
    {1, 1.0f, true, 0.0f, false, " 1", false},
    {2, 0.0f, false, 0.8f, true, " 2", false},
}};

class SkriptaZaZvuke : public eng::BehaviourOf<SkriptaZaZvuke> {
public:
    static constexpr std::string_view kClassName = "SkriptaZaZvuke";
    static constexpr std::string_view kDefaultLabel = "Music";

    eng::GameObject* pozadinska1 = nullptr;  // music track 1
    eng::GameObject* pozadinska2 = nullptr;  // music track 2
    eng::GameObject* zvukzaklik = nullptr;   // the click
    std::vector<eng::GameObject*> Dugmici;   // buttons that click when tapped
    eng::GameObject* DugmeMuzika = nullptr;
    eng::GameObject* DugmeZvuk = nullptr;
    eng::GameObject* IksicSoundEffects = nullptr;
    eng::GameObject* IksicMusic = nullptr;
    eng::GameObject* TekstMuzika = nullptr;  // the music label
    int brojdugmica = 0;                     // entries of Dugmici that click, fixed at start

    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

private:
    void applyMusic(const MusicState& m);
    void setClickVolume(float v);
    void nextMusic();
    void toggleSound();
    // The stored music word and the suffix, shaped in Arabic.
    std::string label(std::string_view suffix) const;
};

}  // namespace audio
