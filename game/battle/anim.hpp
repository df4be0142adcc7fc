#pragma once
// The hero: chooses and shows the next school tool, throws it on a right
// answer (one of twelve pre-placed flying objects, carried by its own flight
// clip), and on a wrong answer plays a sound and frames the screen with
// textured bands for 0.4 s (not with less motion: the sound and the board's
// verdict tell it then).

#include <array>
#include <string>
#include <string_view>

#include "eng/object.hpp"

namespace battle {

class Anim : public eng::BehaviourOf<Anim> {
public:
    static constexpr std::string_view kClassName = "Anim";
    // Weapons by `rand`.
    static constexpr int kSestar = 0;    // compass
    static constexpr int kLenjir = 1;    // ruler
    static constexpr int kTrougao = 2;   // set square
    static constexpr int kOlovka = 3;    // pencil, from the bow
    static constexpr std::array<std::string_view, 4> kLet = {"letsestar", "letlenjir", "letresto", "leti"};
    static constexpr double kZatezanje = 0.3;   // bow drawn before the pencil leaves
    static constexpr double kPosleStrele = 0.5; // after the pencil has left
    static constexpr double kNetacno = 0.4;     // the wrong-answer frame stays this long
    // The frame's bands as parts of the screen: top and bottom, left and right.
    static constexpr float kVisinaTrake = 0.2f;
    static constexpr float kSirinaTrake = 0.1f;

    void start() override;
    void onOverlay(eng::Overlay& overlay) override;
    void describe(eng::FieldVisitor& v) override;

    void Pripremi();
    void KlikT();
    void KlikN();
    eng::Sequence Netacno();
    eng::Sequence PucajT();
    // Nothing in the game starts these two: a throw that cannot hit, and a
    // scripted show of five throws.
    eng::Sequence PucajN();
    eng::Sequence Pusti();

    eng::GameObject* Geek = nullptr;
    eng::GameObject* Gtrougao = nullptr;
    eng::GameObject* Glenjir = nullptr;
    eng::GameObject* Gsestar = nullptr;
    eng::GameObject* GOlovka = nullptr;
    eng::GameObject* lenjir = nullptr;
    eng::GameObject* trougao = nullptr;
    eng::GameObject* sestar = nullptr;
    eng::GameObject* olovka = nullptr;
    eng::GameObject* lenjirR = nullptr;
    eng::GameObject* trougaoR = nullptr;
    eng::GameObject* sestarR = nullptr;
    eng::GameObject* olovkaR = nullptr;
    eng::GameObject* lenjirRR = nullptr;
    eng::GameObject* trougaoRR = nullptr;
    eng::GameObject* sestarRR = nullptr;
    eng::GameObject* olovkaRR = nullptr;
    eng::GameObject* Luk2 = nullptr;
    eng::GameObject* Luk1 = nullptr;
    bool netacnobool = false;
    std::string netacnotextura;
    std::string netacnotextura2;
    eng::GameObject* netacnozvuk = nullptr;  // carries the wrong-answer sound
    eng::GameObject* HolderZaPauzu = nullptr;
    eng::GameObject* HolderWon = nullptr;
    eng::GameObject* HolderLost = nullptr;
    eng::GameObject* HolderQuit = nullptr;
    int rand = 0;
    int rr = 0;

    // The flying object of a weapon and copy, and the tool shown in the hand.
    eng::GameObject* flyingObject(int weapon, int copy) const;
    eng::GameObject* handObject(int weapon) const;

private:
    eng::Sequence Pucaj(bool naoruzan);
    void baci(int weapon, int copy, bool naoruzan);
    float heroClip(std::string_view clip) const;
    void playHero(std::string_view clip);
};

}  // namespace battle
