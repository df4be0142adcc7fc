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
    void showCollider(bool on);

    float volume = 1;  // the master volume saved before a video muted it
};

}  // namespace bridge
