// The battle's text loader. Its object is built first so that its start runs
// before the other sections' starts: the battle audio then writes its music
// label (the word and the track) over the loader's bare word on slot 2.

#include "battle/battle_scene.hpp"
#include "localization/xml_parser1.hpp"

namespace scenes::battle {

void buildTexts(BattleScene& s) {
    s.XMLParser1 = &s.scene.create("XMLParser1");
    s.XMLParser1->addBehaviour<localization::XMLParser1>();
}

void wireTexts(BattleScene& s) {
    // An empty slot stays empty: the loader stops there with a log line.
    s.XMLParser1->getBehaviour<localization::XMLParser1>()->Tekstovi.assign(s.Tekstovi.begin(), s.Tekstovi.end());
}

}  // namespace scenes::battle
