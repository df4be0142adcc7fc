// The level carousel: 30 level buttons on three pages of one holder, with
// padlocks in front of them and star holders below, the drag surface, the page
// buttons, the back button and the page indicator. The swipe detector sits
// here too, switched off.

#include <string>

#include "eng/object.hpp"
#include "hit_area.hpp"
#include "menu/menu_sections.hpp"
#include "menus/carousel_rules.hpp"
#include "menus/swipe_detector.hpp"
#include "menus/swipe_skripta.hpp"

namespace scenes::menu {

namespace {
namespace rules = menus::carousel;

constexpr int kPerPage = 10;
constexpr int kColumns = 5;
constexpr float kPageWidth = -rules::kPage2;  // the holder moves one page this far
// Level grid on the holder, relative to its page's centre.
constexpr float kColumnSpacing = 3.0f;
constexpr float kTopRowY = 2.75f;
constexpr float kBottomRowY = -0.45f;
constexpr eng::Vec2 kLevelButton{2.3f, 2.3f};
constexpr float kLevelNumberText = 0.9f;
constexpr eng::Vec2 kPadlock{1.5f, 1.5f};
constexpr float kPadlockZ = -0.5f;  // in front of its button, so it takes the ray
constexpr float kStarsBelow = -1.5f;
constexpr float kStarSpacing = 0.7f;
constexpr eng::Vec2 kStar{0.6f, 0.6f};
// The drag surface lies behind the buttons and spans the three pages.
constexpr eng::Vec3 kSurfaceCenter{kPageWidth, 1.0f, 1.0f};  // centred on page 2
constexpr eng::Vec3 kSurfaceSize{3 * kPageWidth + 2.0f, 6.8f, 0.2f};
constexpr float kControlZ = -0.5f;
constexpr eng::Vec2 kArrow{1.1f, 1.6f};
constexpr float kArrowX = 8.2f;
constexpr float kArrowY = -0.4f;
constexpr float kDotY = -4.076f;
constexpr float kDotX[3] = {-0.795f, 0.0f, 0.803f};
constexpr eng::Vec2 kDot{0.4f, 0.4f};

eng::Vec3 levelSpot(int i) {
    const int page = i / kPerPage, k = i % kPerPage;
    const float x = page * kPageWidth + (k % kColumns - kColumns / 2) * kColumnSpacing;
    return {x, k < kColumns ? kTopRowY : kBottomRowY, 0};
}
}  // namespace

void buildCarousel(MenuScene& s) {
    s.Nivoi = &s.scene.create("Nivoi");
    s.Nivoi->setActive(false);
    s.SwipeObj = &s.scene.create("SwipeObj", s.Nivoi);
    auto& c = s.SwipeObj->addBehaviour<menus::SwipeSkripta>();
    c.NivoiRoot = s.Nivoi;

    eng::GameObject& holder = s.scene.create(std::string(menus::SwipeSkripta::kDragSurface), s.Nivoi);
    holder.setLocalPosition({rules::kPage1, rules::kRestY, 0});
    eng::BoxCollider& surface = holder.addCollider();
    surface.center = kSurfaceCenter;
    surface.size = kSurfaceSize;
    c.HolderNivoi = &holder;

    for (int i = 0; i < rules::kLevels; ++i) {
        const eng::Vec3 at = levelSpot(i);
        const std::string n = std::to_string(i + 1);
        auto& level = button(s, "nivoi" + n, &holder, at, kLevelButton, "level_button");
        eng::GameObject& number = s.scene.create("BrojNivoa", &level);
        number.setLocalPosition({0, 0.05f, -0.1f});
        eng::TextMesh& t = number.addText();
        t.text = n;
        t.characterSize = kLevelNumberText;
        t.bold = true;
        // Outlines of the three stars; the star holder's stars cover them.
        for (int k = 0; k < 3; ++k)
            sprite(s, "ZvezdaPrazna", &level, {(k - 1) * kStarSpacing, kStarsBelow, 0.05f}, kStar, "star_empty");
        c.nivoi[i] = &level;

        auto& padlock = sprite(s, std::string(menus::SwipeSkripta::kPadlock), &holder,
                               {at.x, at.y, kPadlockZ}, kPadlock, "padlock");
        padlock.addCollider().size = {kLevelButton.x, kLevelButton.y, 0.2f};
        c.Katanci[i] = &padlock;

        eng::GameObject& stars = s.scene.create("Zvezdice" + n, &holder);
        stars.setLocalPosition({at.x, at.y + kStarsBelow, -0.1f});
        for (int k = 0; k < 3; ++k)
            sprite(s, "Zvezda" + std::to_string(k + 1), &stars, {(k - 1) * kStarSpacing, 0, 0}, kStar, "star_full");
        c.Zvezdice[i] = &stars;
    }

    c.DugmeBack = &button(s, "DugmeBack", s.Nivoi, {-7.9f, 4.2f, kControlZ}, {1.3f, 1.3f}, "icon_menu");
    c.DugmeDesno = &button(s, "DugmeDesno", s.Nivoi, {kArrowX, kArrowY, kControlZ}, kArrow, "arrow_right");
    c.DugmeLevo = &button(s, "DugmeLevo", s.Nivoi, {-kArrowX, kArrowY, kControlZ}, kArrow, "arrow_left");
    // The arrows' hit areas grow inward only, so they stay on every screen.
    const float inward = (hitArea(kArrow, 0).x - kArrow.x) / 2;
    c.DugmeDesno->collider()->center.x = -inward;
    c.DugmeLevo->collider()->center.x = inward;
    s.clickButtons.push_back(c.DugmeBack);
    s.clickButtons.push_back(c.DugmeDesno);
    s.clickButtons.push_back(c.DugmeLevo);

    for (int k = 0; k < 3; ++k)
        sprite(s, "TackaPrazna" + std::to_string(k + 1), s.Nivoi, {kDotX[k], kDotY, -0.1f}, kDot, "page_dot_empty");
    c.PunaTacka = &sprite(s, "PunaTacka", s.Nivoi, rules::pageDotPosition(rules::kPage1), kDot, "page_dot_full");

    // The carousel pages the holder fully by itself. The detector would step
    // the same holder between pages and to y = 0 on every quick swipe while
    // the carousel drags and settles it, so it stays switched off.
    eng::GameObject& detectorObj = s.scene.create("SwipeDetector", s.Nivoi);
    detectorObj.setActive(false);
    auto& d = detectorObj.addBehaviour<menus::SwipeDetector>();
    d.HolderZaNivoi = &holder;
    d.Nivoi = c.nivoi;
    eng::GameObject& feedback = s.scene.create("tekst", &detectorObj);
    feedback.setLocalPosition({0, 3.4f, kControlZ});
    feedback.addText().characterSize = 0.4f;
    d.tekst = &feedback;
}

void wireCarousel(MenuScene& s) {
    auto* c = s.SwipeObj->getBehaviour<menus::SwipeSkripta>();
    c->PrviEkran = s.PrviEkran;
}

}  // namespace scenes::menu
