#pragma once
// The receiver of the native advertising plug-in's messages. It mutes and
// restores the game around a video, passes a watched video on to the victory
// screen as a reward, keeps whether the player is online with video adverts,
// and switches the big advert collider while an advert is on screen.

#include <string_view>

#include "eng/behaviour.hpp"

namespace bridge {

class Komunikacija : public eng::BehaviourOf<Komunikacija> {
public:
    static constexpr std::string_view kClassName = "Komunikacija";

    // Scene references.
    eng::GameObject* kolajder = nullptr;  // the collider shown over everything while an advert shows

    // Read by the victory screen's check.
    bool online_i_ima_video_reklame = false;

    void start() override;
    bool receive(std::string_view name, const eng::MessageArg& arg) override;
    void describe(eng::FieldVisitor& v) override;

    void UgasiZvukVideo();
    void VratiZvukPosleVidea();
    void ZavrsenVideo();
    void Odgledan_Video();
    void Greska_Video();
    void Prikazan();
    void Sklonjen();
    void OnlineDaNe(const std::string& odgovor);
    // The online state arrives by OnlineDaNe; this check of its own does nothing.
    void ProveriOnline() {}

private:
    void reward();
    void restore();
    void showCollider(bool on);
    bool mutedForVideo() const;

    float volume = 1;  // the master volume saved before a video muted it

    // The game's own mute for a video outlives the scene: a watched video
    // reloads the battle while the sound is still off, and the new receiver
    // must keep the volume from before the video, not save the 0 it finds.
    // Holds only while the master volume is still 0.
    struct VideoMute {
        bool active;
        float volume;
    };
    static inline VideoMute videoMute_{false, 1.0f};
};

}  // namespace bridge
