// The menu's text loader and language behaviour.

#include "localization/jezik.hpp"
#include "localization/xml_parser.hpp"
#include "menu/menu_scene.hpp"

namespace scenes::menu {

void buildTexts(MenuScene& s) {
    s.Parser = &s.scene.create("Parser");
    s.Parser->addBehaviour<localization::XMLParser>();
    s.Jezik = &s.scene.create("Jezik");
    s.Jezik->addBehaviour<localization::Jezik>();
}

// Runs after buildTexts, which creates both objects, and once s.Tekstovi is full: the parser takes
// a copy of the list as it stands, so a label added later would not reach it.
void wireTexts(MenuScene& s) {
    auto* parser = s.Parser->getBehaviour<localization::XMLParser>();
    parser->Tekstovi.assign(s.Tekstovi.begin(), s.Tekstovi.end());
    parser->continueText = s.continueText;
    s.Jezik->getBehaviour<localization::Jezik>()->Parser = s.Parser;
}

}  // namespace scenes::menu
