#pragma once
// The menu scene's text loader. Every activation of its object loads the text
// table of the stored language (deriving it from the device on the very first
// start) onto the menu's text objects; the developer's test key W steps
// through all languages.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/object.hpp"
#include "localization/locale_query.hpp"

namespace localization {

class XMLParser : public eng::BehaviourOf<XMLParser> {
public:
    static constexpr std::string_view kClassName = "XMLParser";

    // Slot -> table position. Slots 1 and 16 show the same text; slot 17 is
    // the Practice button's label, slot 18 the "who is playing?" title.
    static constexpr std::array<std::size_t, 19> kSlotPositions{0,  1,  2,  3,  4,  5,  6, 7,  8, 9,
                                                                10, 11, 12, 13, 14, 15, 1, 36, 40};
    // The slots set before the music label, in this order; slot 15 follows it.
    static constexpr std::array<std::size_t, 16> kFirstSlots{0, 1, 16, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    static constexpr std::size_t kMusicSlot = 14;
    static constexpr std::size_t kMusicPosition = 14;
    static constexpr std::size_t kLastSlot = 15;
    static constexpr std::size_t kPracticeSlot = 17;  // set after the last slot
    static constexpr std::size_t kPickerSlot = 18;    // set after the Practice label
    static constexpr std::size_t kWrapSlot = 5;
    static constexpr int kWrapLimit = 15;
    static constexpr std::size_t kCountWrapSlot = 5;

    std::vector<eng::GameObject*> Tekstovi;  // at least 19 text objects
    std::string aset;                        // the table loaded last
    eng::GameObject* continueText = nullptr;
    // Where the locale code comes from on the first start; the engine's device
    // record when not set (a phone build sets its own).
    const LocaleQuery* localeQuery = nullptr;

    void onEnable() override { PromeniJezik(); }
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    void PromeniJezik();
    bool SrediArapski();
    bool SrediSveSemKine();
    bool SrediKineski();
    eng::Sequence PromeniJezikKor();
    std::string ReturnSerboORCroationLanguage();

private:
    // The language key of this load; on the first start it is derived from
    // the device and stored.
    std::string firstEntryLanguage();
};

}  // namespace localization
