#pragma once
// The level carousel: the 30 levels of the current difficulty on three pages
// of one holder. The player drags the holder from its drag surface or a
// padlock, or uses the page buttons; a release settles it on a page, helped by
// the speed of the last movement, and one stroke turns at most one page. A tap
// on an unlocked level stores it as the difficulty's Current level and starts
// the battle.

#include <string>
#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/math.hpp"
#include "eng/object.hpp"
#include "menus/carousel_rules.hpp"

namespace menus {

class SwipeSkripta : public eng::BehaviourOf<SwipeSkripta> {
public:
    static constexpr std::string_view kClassName = "SwipeSkripta";

    SwipeSkripta() : nivoi(carousel::kLevels), Katanci(carousel::kLevels), Zvezdice(carousel::kLevels) {}

    // Index i belongs to level i + 1.
    std::vector<eng::GameObject*> nivoi;     // level buttons
    std::vector<eng::GameObject*> Katanci;   // padlocks in front of them
    std::vector<eng::GameObject*> Zvezdice;  // star holders, three star children each
    eng::GameObject* HolderNivoi = nullptr;
    eng::GameObject* PrviEkran = nullptr;
    eng::GameObject* NivoiRoot = nullptr;
    eng::GameObject* DugmeBack = nullptr;
    eng::GameObject* DugmeDesno = nullptr;
    eng::GameObject* DugmeLevo = nullptr;
    eng::GameObject* PunaTacka = nullptr;
    int brojNivoa = carousel::kLevels;

    std::string tezinaStr;  // "nivo1".."nivo3" of the difficulty shown
    int broj = 0;           // level button index hit by the last press
    std::string rez;        // name of the object under the last press
    eng::Vec3 MisPozicija;
    eng::Vec3 SliderPocetna;
    eng::Vec3 SliderTrenutna;
    eng::Vec3 SliderKonacna;
    bool vrati = false;  // settling towards SliderKonacna
    // The holder's x movement per sixtieth of a second x 40, clamped to -5..5,
    // over the last tenth of a second since the last press: a finger's moves
    // reach the game at their own pace, not one each frame, so a single
    // frame's movement says little.
    float speed = 0;
    eng::Vec3 lastPosition{0, 0, 0};
    bool levo = false;  // the last movement was towards page 1

    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    // Padlocks and stars from the store, for the stored difficulty.
    void ProveriNivoe();
    void Reset();
    // Advert and analytics hooks; nothing in the game needs them.
    void ObustaviReklame() {}
    void FluriLoadLevel(int /*level*/) {}

    // Pressing the drag surface or a padlock lets the holder follow the pointer.
    static constexpr std::string_view kDragSurface = "HolderNivoi";
    static constexpr std::string_view kPadlock = "Katanac";

private:
    void trackSpeed();
    void press();
    void hold();
    void release();
    void settle();
    void back();
    void startLevel(int level);
    void place(float x);
    int levelIndexOf(const eng::GameObject* o) const;

    // The page the stroke began on: the page the holder was settling to, or
    // the nearest one; a release settles at most one page from it.
    float strokePage_ = carousel::kPage1;
    struct Sample {
        double time;
        float x;
    };
    std::vector<Sample> recent_;  // the holder's x over the last tenth of a second

    // Whether the last press hit a level button. `broj` keeps the index of an
    // earlier press, so without this a press on the drag surface released over
    // that earlier button would start its level.
    bool pressOnLevel_ = false;
};

}  // namespace menus
