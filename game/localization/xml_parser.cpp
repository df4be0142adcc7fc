#include "localization/xml_parser.hpp"

#include <exception>

#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "localization/jezik.hpp"
#include "localization/language_rules.hpp"
#include "localization/text_table_load.hpp"
#include "state/keys.hpp"

namespace localization {

namespace keys = state::keys;

void XMLParser::update() {
    if (engine().input().keyUp(eng::Key::W) && stepTestLanguage(engine().prefs(), kClassName)) PromeniJezik();
}

std::string XMLParser::firstEntryLanguage() {
    eng::Prefs& prefs = engine().prefs();
    std::string key = prefs.getString(keys::jezik, "local_en");
    if (prefs.hasKey(keys::prviUlaz)) return key;
    prefs.setString(keys::prviUlaz, "aaa");
    const std::string& system = engine().device().systemLanguage;
    std::optional<std::string_view> systemKey;
    if (system == kSerboCroatian) {
        systemKey = serboCroatianKey(ReturnSerboORCroationLanguage());
    } else {
        systemKey = keyForSystemLanguage(system);
    }
    // A language stored already wins over the device's.
    if (systemKey) key = prefs.getString(keys::jezik, *systemKey);
    prefs.setString(keys::jezik, key);
    return key;
}

std::string XMLParser::ReturnSerboORCroationLanguage() {
    DeviceLocaleQuery device(engine().device());
    const LocaleQuery& query = localeQuery ? *localeQuery : device;
    std::string code;
    std::optional<std::string> language = query.defaultLanguage();
    if (!language) {
        eng::logLine("Default localization ---> locale null");
    } else {
        code = language->substr(0, 2);
        eng::logLine("Default localization ---> Android lang: " + code);
    }
    std::string result(serbianOrCroatian(code));
    eng::logLine("Default localization ---> Android lang: " + result);
    return result;
}

void XMLParser::PromeniJezik() {
    std::string key;
    try {
        key = firstEntryLanguage();
    } catch (const std::exception& e) {
        eng::logLine(std::string("XMLParser: the locale query failed (") + e.what() + "); no text is loaded");
        return;
    }
    TableLoad load(kClassName, engine().resources(), key, aset);
    for (std::size_t slot : kFirstSlots)
        if (!load.setSlot(Tekstovi, slot, kSlotPositions[slot])) return;

    std::optional<std::string> word = load.text(kMusicPosition);
    if (!word) return;
    eng::Prefs& prefs = engine().prefs();
    if (prefs.hasKey(keys::music)) {
        int music = prefs.getInt(keys::music);
        if (music != 0 && !load.setSlotText(Tekstovi, kMusicSlot, musicLabel(*word, music))) return;
    }
    prefs.setString(keys::tekstzamuziku, *word);
    if (!load.setSlot(Tekstovi, kLastSlot, kSlotPositions[kLastSlot])) return;
    if (!load.setSlot(Tekstovi, kPracticeSlot, kSlotPositions[kPracticeSlot])) return;
    if (!load.setSlot(Tekstovi, kPickerSlot, kSlotPositions[kPickerSlot])) return;

    // Arabic lines are broken in reading order and then shaped line by line:
    // shaping puts a line into display order, and breaking that would show
    // the end of the sentence on the first line.
    std::string why;
    if (!wrapSlotAtSpaces(Tekstovi, kWrapSlot, kWrapLimit, &why)) {
        load.stop(why);
        return;
    }
    // Chinese is written without spaces, so breaking at spaces leaves the
    // how-to-play text on one line that runs far past its panel and off the
    // screen; it is broken by character count instead, as Chinese allows a
    // break between any two characters.
    if (key == "local_ch" && !wrapSlotByCount(Tekstovi, kCountWrapSlot, &why)) {
        load.stop(why);
        return;
    }
    if (key == "local_ar" && !shapeSlots(Tekstovi, &why)) {
        load.stop(why);
        return;
    }
    if (!continueText || !continueText->text()) {
        eng::logLine("XMLParser: there is no \"continue\" label to set");
        return;
    }
    continueText->text()->text = Jezik::ContinueText;
}

bool XMLParser::SrediArapski() {
    std::string why;
    if (shapeSlots(Tekstovi, &why)) return true;
    eng::logLine("XMLParser: shaping stopped: " + why);
    return false;
}

bool XMLParser::SrediSveSemKine() {
    std::string why;
    if (wrapSlotAtSpaces(Tekstovi, kWrapSlot, kWrapLimit, &why)) return true;
    eng::logLine("XMLParser: line breaking stopped: " + why);
    return false;
}

bool XMLParser::SrediKineski() {
    std::string why;
    if (wrapSlotByCount(Tekstovi, kCountWrapSlot, &why)) return true;
    eng::logLine("XMLParser: line breaking stopped: " + why);
    return false;
}

eng::Sequence XMLParser::PromeniJezikKor() {
    co_await eng::waitFixedStep();
    PromeniJezik();
}

void XMLParser::describe(eng::FieldVisitor& v) {
    v.field("Tekstovi", Tekstovi);
    v.field("aset", aset);
    v.field("continueText", continueText);
}

}  // namespace localization
