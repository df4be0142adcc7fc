#pragma once
// The menu scene's language behaviour: re-applies the language when the
// player comes back from a level, holds the replaceable text of the
// "continue" label, and has a language button of its own.

#include <array>
#include <string>
#include <string_view>

#include "eng/behaviour.hpp"
#include "eng/object.hpp"

namespace localization {

class Jezik : public eng::BehaviourOf<Jezik> {
public:
    static constexpr std::string_view kClassName = "Jezik";

    // The button's languages by `brjez` ("local_da" is not among them).
    static constexpr std::array<std::string_view, 19> kButtonLanguages{
        "local_en", "local_ar", "local_ch", "local_cr", "local_de", "local_el", "local_es",
        "local_fr", "local_in", "local_it", "local_ko", "local_ml", "local_pl", "local_pt",
        "local_rs", "local_sr", "local_sv", "local_tr", "local_vm"};

    eng::GameObject* Parser = nullptr;  // the menu's text loader object
    // The text of the menu loader's "continue" label; one for the whole run,
    // kept across scene loads.
    static inline std::string ContinueText = "continue";
    eng::GameObject* dugmencezajezik = nullptr;  // this behaviour's language button
    int brjez = 0;

    void start() override;
    void update() override;
    bool receive(std::string_view name, const eng::MessageArg& arg) override;
    void describe(eng::FieldVisitor& v) override;

    // Stores `pom` when no language is stored yet (and flushes the store);
    // then shows Parser, whose activation loads the texts when it was hidden.
    void PromeniJezik(std::string_view pom);
    void SetContinueText(std::string s);
    void PromeniJezikInGame() {}
    void UkljuciZvuk(std::string_view) {}
    void IskljuciZvuk(std::string_view) {}
};

}  // namespace localization
