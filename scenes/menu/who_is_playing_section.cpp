// The "who is playing?" screen: its title and a card per child (a tile with
// the child's animal and their name under it), and the main menu's corner
// picture of the child playing, which opens the screen.

#include <string>

#include "children/roster.hpp"
#include "eng/object.hpp"
#include "menu/menu_sections.hpp"
#include "menus/who_is_playing.hpp"
#include "menus/skripta_prva_scena.hpp"

namespace scenes::menu {

namespace {
constexpr eng::Vec3 kOnCard{0, 0, -0.1f};
constexpr float kTitleY = 4.2f;
constexpr float kTitleText = 0.75f;
constexpr eng::Vec2 kTitleTag{7.0f, 1.15f};  // as wide as the title, once it is known
constexpr eng::Vec2 kCard{3.0f, 3.0f};
// The animal fills the tile's face, a little above its middle (the tile's
// lip is at its bottom).
constexpr eng::Vec3 kAnimalOnCard{0, 0.08f, -0.1f};
constexpr eng::Vec2 kAnimal{2.45f, 2.45f};
// The name stands on a tag under its tile, centred, ending just above the
// next row's tile.
constexpr eng::Vec3 kTagUnderCard{0, -1.95f, -0.05f};
constexpr eng::Vec2 kTag{3.9f, 0.8f};
constexpr eng::Vec3 kOnTag{0, 0.03f, -0.05f};
// The corner picture: the tile and the animal on it.
constexpr eng::Vec2 kCornerCard{1.7f, 1.7f};
constexpr eng::Vec2 kCornerAnimal{1.4f, 1.4f};
}  // namespace

void buildWhoIsPlaying(MenuScene& s) {
    // The corner picture first, on the main menu: it opens the screen.
    s.DugmeWhoIsPlaying = &button(s, "DugmeWhoIsPlaying", s.PrviEkran, {-7.75f, 3.85f, 0}, kCornerCard, menus::WhoIsPlaying::kKartica);
    auto& corner = s.DugmeWhoIsPlaying->addBehaviour<menus::ChildCorner>();
    corner.DugmeWhoIsPlaying = s.DugmeWhoIsPlaying;
    corner.SlikaUUglu = &sprite(s, "SlikaUUglu", s.DugmeWhoIsPlaying, kOnCard, kCornerAnimal, "animal_cat");
    s.clickButtons.push_back(s.DugmeWhoIsPlaying);

    s.WhoIsPlaying = &s.scene.create("WhoIsPlaying");
    s.WhoIsPlaying->setActive(false);
    auto& picker = s.WhoIsPlaying->addBehaviour<menus::WhoIsPlaying>();
    picker.PlocicaNaslova = &sprite(s, "PlocicaNaslova", s.WhoIsPlaying, {0, kTitleY, 0}, kTitleTag, "name_plate");
    picker.Naslov = &slotText(s, 18, *picker.PlocicaNaslova, kOnTag, kTitleText, true);
    for (int i = 0; i < children::kMaxChildren; ++i) {
        const std::string n = std::to_string(i + 1);
        auto& card = button(s, "DugmeIgrac" + n, s.WhoIsPlaying, menus::cardPlace(i, children::kMaxChildren), kCard,
                            menus::WhoIsPlaying::kKartica);
        auto& animal = sprite(s, "SlikaIgraca" + n, &card, kAnimalOnCard, kAnimal, "animal_cat");
        auto& tag = sprite(s, "PlocicaImena" + n, &card, kTagUnderCard, kTag, "name_plate");
        auto& name = s.scene.create("ImeIgraca" + n, &tag);
        name.setLocalPosition(kOnTag);
        name.addText().bold = true;
        picker.DugmeIgrac.push_back(&card);
        picker.SlikaIgraca.push_back(&animal);
        picker.PlocicaImena.push_back(&tag);
        picker.ImeIgraca.push_back(&name);
        s.clickButtons.push_back(&card);
    }
}

void wireWhoIsPlaying(MenuScene& s) {
    auto* picker = s.WhoIsPlaying->getBehaviour<menus::WhoIsPlaying>();
    picker->PrviEkran = s.PrviEkran;
    picker->childList = s.services.childList;
    auto* corner = s.DugmeWhoIsPlaying->getBehaviour<menus::ChildCorner>();
    corner->WhoIsPlaying = s.WhoIsPlaying;
    corner->PrviEkran = s.PrviEkran;
    corner->childList = s.services.childList;
    auto* menu = s.PrviEkran->getBehaviour<menus::SkriptaPrvaScena>();
    menu->WhoIsPlaying = s.WhoIsPlaying;
    menu->childList = s.services.childList;
}

}  // namespace scenes::menu
