#include "localization/xml_parser1.hpp"

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "localization/text_table_load.hpp"
#include "state/keys.hpp"

namespace localization {

void XMLParser1::update() {
    if (engine().input().keyUp(eng::Key::W) && stepTestLanguage(engine().prefs(), kClassName)) PromeniJezik();
}

void XMLParser1::PromeniJezik() {
    const std::string key = engine().prefs().getString(state::keys::jezik, "local_en");
    TableLoad load(kClassName, engine().resources(), key, aset);
    for (std::size_t slot = 0; slot < kSlotPositions.size(); ++slot)
        if (!load.setSlot(Tekstovi, slot, kSlotPositions[slot])) return;
    std::string why;
    // Arabic lines are broken in reading order and then shaped line by line:
    // shaping puts a line into display order, and breaking that would show
    // the end of the sentence on the first line.
    if (!wrapSlotAtSpaces(Tekstovi, kWrapSlot, kWrapLimit, &why)) {
        load.stop(why);
        return;
    }
    if (key == "local_ar" && !shapeSlots(Tekstovi, &why)) load.stop(why);
}

bool XMLParser1::SrediArapski() {
    std::string why;
    if (shapeSlots(Tekstovi, &why)) return true;
    eng::logLine("XMLParser1: shaping stopped: " + why);
    return false;
}

bool XMLParser1::SrediSveSemKine() {
    std::string why;
    if (wrapSlotAtSpaces(Tekstovi, kWrapSlot, kWrapLimit, &why)) return true;
    eng::logLine("XMLParser1: line breaking stopped: " + why);
    return false;
}

bool XMLParser1::SrediKineski() {
    std::string why;
    if (wrapSlotByCount(Tekstovi, kCountWrapSlot, &why)) return true;
    eng::logLine("XMLParser1: line breaking stopped: " + why);
    return false;
}

eng::Sequence XMLParser1::PromeniJezikKor() {
    co_await eng::waitFixedStep();
    PromeniJezik();
}

void XMLParser1::describe(eng::FieldVisitor& v) {
    v.field("Tekstovi", Tekstovi);
    v.field("aset", aset);
}

}  // namespace localization
