#pragma once
// The way from the settings screen to the progress screen. A small "For
// parents" button on the settings screen opens a question a child of the
// game's age cannot answer by a lucky tap: a two-digit number times a digit,
// typed on a keypad or with the number keys. The right product opens the progress screen; a wrong one
// brings another question; the back button or the back key returns to the
// settings screen.

#include <string>
#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/object.hpp"

namespace progress {

// On the settings screen's "For parents" button.
class OpenParentGate : public eng::BehaviourOf<OpenParentGate> {
public:
    static constexpr std::string_view kClassName = "OpenParentGate";
    eng::GameObject* Settings = nullptr;           // the settings screen, hidden
    eng::GameObject* ParentGate = nullptr;  // the question, shown
    eng::GameObject* Tekst = nullptr;              // the button's label
    eng::GameObject* DugmeRoditelji = nullptr;     // the button itself, which taps and the keyboard reach
    void onEnable() override;
    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

private:
    void refreshLabel();
    std::string jezik_;  // the language the label shows
};

class ParentGate : public eng::BehaviourOf<ParentGate> {
public:
    static constexpr std::string_view kClassName = "ParentGate";
    static constexpr int kMaxDigits = 4;

    eng::GameObject* Pitanje = nullptr;  // the question
    eng::GameObject* Unos = nullptr;     // the digits typed so far
    eng::GameObject* Poruka = nullptr;   // "not right" after a wrong product
    eng::GameObject* Naslov = nullptr;   // the button label texts that follow the language
    eng::GameObject* OkTekst = nullptr;
    eng::GameObject* NazadTekst = nullptr;
    // The keypad in reading order: 1 to 9, then 0 (button i types (i + 1) % 10).
    std::vector<eng::GameObject*> DugmeCifre;
    eng::GameObject* DugmeBrisi = nullptr;
    eng::GameObject* DugmeOk = nullptr;
    eng::GameObject* DugmeNazad = nullptr;
    eng::GameObject* Settings = nullptr;  // shown again on the way back
    eng::GameObject* ProgressScreen = nullptr;  // the progress screen

    // The question of the moment: prvi x drugi.
    int prvi = 0;
    int drugi = 0;
    std::string unos;

    void onEnable() override;
    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    void NovoPitanje();
    void Kucaj(int cifra);
    void Potvrdi();

private:
    // The number keys type digits and Backspace takes the last one back.
    void typeWithKeys();
    void showEntry();
    void leave();
};

}  // namespace progress
