#pragma once
// The victory screen. The quiz engine shows it and sends one star message;
// the screen then records the progress and the best stars, reveals the stars
// one by one and serves its buttons (next level, restart, menu) and the back
// key, also while the battle behind it is frozen at time scale 0.

#include <string>
#include <string_view>

#include "eng/behaviour.hpp"
#include "results/unlocks.hpp"

namespace results {

class YouWon : public eng::BehaviourOf<YouWon> {
public:
    static constexpr std::string_view kClassName = "YouWon";

    // Scene references.
    eng::GameObject* DugmeNextLevel = nullptr;
    eng::GameObject* DugmeRestart = nullptr;
    eng::GameObject* DugmeMenu = nullptr;
    eng::GameObject* DugmeFacebook = nullptr;  // share button, hidden by every check
    // Each star plays its clip "zvezdica1".."zvezdica3"; its first child is
    // its landing effect.
    eng::GameObject* PrvaZvezdica = nullptr;
    eng::GameObject* DrugaZvezdica = nullptr;
    eng::GameObject* TrecaZvezdica = nullptr;
    eng::GameObject* ZvukZaZvezdicu1 = nullptr;
    eng::GameObject* ZvukZaZvezdicu2 = nullptr;
    eng::GameObject* ZvukZaZvezdicu3 = nullptr;
    eng::GameObject* Komunikacija_skripta = nullptr;  // carries the native event receiver
    eng::GameObject* Generate = nullptr;  // the quiz engine: the difficulty and level this battle plays

    // Per visit.
    int nivozaface = 1;
    std::string zazvezdice;
    bool online_i_ima_video_reklame = false;
    PendingGates gates;  // trebadagleda11 .. trebadagleda32

    void start() override;
    void update() override;
    bool receive(std::string_view name, const eng::MessageArg& arg) override;
    void describe(eng::FieldVisitor& v) override;

    void Provera();
    void ProveriOnline();
    void TriZvezdice();
    void DveZvezdice();
    void JednaZvezdica();
    void Nijedna();
    void OdgledaoVideo(const eng::MessageArg& tezinaimesto);
    void Logovan();
    void PostujNaFace();
    void Deaktiviraj();
    void NextLevel();

private:
    eng::Sequence Tri();
    eng::Sequence Dve();
    eng::Sequence Jedna();
    // The steps the three reveals share.
    eng::Sequence revealStars(int count);
    void awardStars(int stars);
    void backToMenu();
    void mirrorForReading();
    PlayedLevel played() const;

    bool mirrored_ = false;  // the buttons' row stands right to left
};

}  // namespace results
