/*
 * Turns named messages into changes of sound, reward and collider around video adverts. receive
 * looks the name up in kMessages and calls the matching method. Muting saves the master volume in
 * volume and videoMute_, and restore puts it back. ZavrsenVideo, Odgledan_Video and Greska_Video
 * all lead to reward, which passes a message on to the victory screen.
 */
#include "bridge/komunikacija.hpp"

#include <vector>

#include "eng/engine.hpp"
#include "eng/log.hpp"

namespace bridge {

namespace {
constexpr int kBattleScene = 1;

// The plug-in's eight messages; any other name is not ours.
const eng::MessageEntry<Komunikacija> kMessages[] = {
    {"UgasiZvukVideo", [](Komunikacija& k, const eng::MessageArg&) { k.UgasiZvukVideo(); }},
    {"VratiZvukPosleVidea", [](Komunikacija& k, const eng::MessageArg&) { k.VratiZvukPosleVidea(); }},
    {"ZavrsenVideo", [](Komunikacija& k, const eng::MessageArg&) { k.ZavrsenVideo(); }},
    {"Odgledan_Video", [](Komunikacija& k, const eng::MessageArg&) { k.Odgledan_Video(); }},
    {"Greska_Video", [](Komunikacija& k, const eng::MessageArg&) { k.Greska_Video(); }},
    {"Prikazan", [](Komunikacija& k, const eng::MessageArg&) { k.Prikazan(); }},
    {"Sklonjen", [](Komunikacija& k, const eng::MessageArg&) { k.Sklonjen(); }},
    {"OnlineDaNe", [](Komunikacija& k, const eng::MessageArg& a) { k.OnlineDaNe(eng::messageText(a)); }},
};
}  // namespace

// While a video's mute is in force the engine reports 0, so the volume saved with the mute is
// taken instead; otherwise a later restore would leave the game silent.
void Komunikacija::start() {
    if (mutedForVideo()) {
        volume = videoMute_.volume;
        return;
    }
    videoMute_.active = false;
    volume = engine().masterVolume();
}

// The flag alone is not enough: if the master volume has been raised since, the mute no longer
// holds and the saved volume is out of date.
bool Komunikacija::mutedForVideo() const { return videoMute_.active && engine().masterVolume() == 0.0f; }

bool Komunikacija::receive(std::string_view name, const eng::MessageArg& arg) {
    return eng::dispatchMessage(*this, kMessages, name, arg);
}

void Komunikacija::describe(eng::FieldVisitor& v) {
    v.field("kolajder", kolajder);
    v.field("volume", volume);
    v.field("online_i_ima_video_reklame", online_i_ima_video_reklame);
}

void Komunikacija::UgasiZvukVideo() {
    // A second mute while the video's mute holds keeps the volume from before it.
    if (!mutedForVideo()) volume = engine().masterVolume();
    // Saved beside the flag so that start can recover it. Muting at 0.7 twice in a row still
    // restores 0.7.
    videoMute_ = {true, volume};
    engine().setMasterVolume(0);
}

void Komunikacija::VratiZvukPosleVidea() { restore(); }

// Without a mute before it, this sets the volume that start read.
void Komunikacija::restore() {
    engine().setMasterVolume(volume);
    videoMute_.active = false;
}

void Komunikacija::ZavrsenVideo() { reward(); }

void Komunikacija::Odgledan_Video() { reward(); }

// A failed video is rewarded like a watched one. The sound is restored even when reward finds
// nowhere to deliver.
void Komunikacija::Greska_Video() {
    reward();
    restore();
}

void Komunikacija::Prikazan() { showCollider(true); }

void Komunikacija::Sklonjen() { showCollider(false); }

// Only the exact lower-case words count; any other answer leaves the flag as it was.
void Komunikacija::OnlineDaNe(const std::string& odgovor) {
    if (odgovor == "da")
        online_i_ima_video_reklame = true;
    else if (odgovor == "ne")
        online_i_ima_video_reklame = false;
    else
        eng::logLine("Komunikacija: OnlineDaNe " + eng::quotedForLog(odgovor) + " is neither \"da\" nor \"ne\"; ignored");
}

// The reward is dropped, not kept for later, when the scene is not the battle or the victory
// screen is not active.
void Komunikacija::reward() {
    if (engine().sceneIndex() != kBattleScene) {
        eng::logLine("Komunikacija: a video reward outside the battle scene is ignored");
        return;
    }
    eng::GameObject* screen = engine().find("HolderYouWon");
    if (!screen) {
        eng::logLine("Komunikacija: no active \"HolderYouWon\"; the video reward is not delivered");
        return;
    }
    engine().send(screen, "OdgledaoVideo", std::vector<int>{1, 1});
}

void Komunikacija::showCollider(bool on) {
    if (!kolajder) {
        eng::logLine("Komunikacija: no advert collider \"kolajder\" in this scene");
        return;
    }
    kolajder->setActive(on);
}

}  // namespace bridge
