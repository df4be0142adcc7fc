#pragma once
// The choice of child at the top of the progress screen: a button with the
// picture and name of the child whose progress shows, which opens a sheet
// of every child's picture (on a dimmed page) and the way to the children
// page. Choosing a picture makes the screen, its report and its erase button
// follow that child; the child playing stays the same.

#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/object.hpp"
#include "progress/children_texts.hpp"

namespace children {
class ChildPrefs;
}

namespace progress {

class ChildPicker : public eng::BehaviourOf<ChildPicker> {
public:
    static constexpr std::string_view kClassName = "ChildPicker";

    eng::GameObject* DugmeDete = nullptr;  // on the screen's top row
    eng::GameObject* DeteSlika = nullptr;
    eng::GameObject* DeteIme = nullptr;
    eng::GameObject* Tabla = nullptr;  // the sheet, hidden until opened
    eng::GameObject* Naslov = nullptr;
    std::vector<eng::GameObject*> DugmeIzbor;  // a picture a child, kMaxChildren
    std::vector<eng::GameObject*> IzborIme;
    eng::GameObject* OkvirIzbora = nullptr;  // around the child shown
    eng::GameObject* DugmeChildrenPage = nullptr;    // to the children page
    eng::GameObject* ChildrenPageText = nullptr;
    eng::GameObject* DugmeZatvori = nullptr;
    eng::GameObject* ZatvoriTekst = nullptr;
    eng::GameObject* ProgressScreen = nullptr;  // the progress screen
    eng::GameObject* ChildrenPage = nullptr;      // the children page
    // The children on the device; null: a plain store, nobody to choose.
    const children::ChildPrefs* childList = nullptr;

    void onEnable() override;
    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    void OpenPicker();
    void Choose(int id);

private:
    void showChosen();
    void setText(eng::GameObject* o, const std::string& s);
    ChildTexts texts_;
};

}  // namespace progress
