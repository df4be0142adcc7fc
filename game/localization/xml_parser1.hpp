#pragma once
// The battle scene's text loader: loads the stored language's text table onto
// the battle's text objects once before the first frame; the developer's test
// key W steps through all languages.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/object.hpp"

namespace localization {

class XMLParser1 : public eng::BehaviourOf<XMLParser1> {
public:
    static constexpr std::string_view kClassName = "XMLParser1";

    // Slot -> table position.
    static constexpr std::array<std::size_t, 13> kSlotPositions{16, 13, 14, 17, 2, 21, 22, 18, 20, 19, 23, 24, 25};
    static constexpr std::size_t kWrapSlot = 7;
    static constexpr int kWrapLimit = 9;
    static constexpr std::size_t kCountWrapSlot = 5;

    std::vector<eng::GameObject*> Tekstovi;  // at least 13 text objects
    std::string aset;                        // the table loaded last

    void start() override { PromeniJezik(); }
    void update() override;
    void describe(eng::FieldVisitor& v) override;

    void PromeniJezik();
    bool SrediArapski();
    bool SrediSveSemKine();
    bool SrediKineski();
    eng::Sequence PromeniJezikKor();
};

}  // namespace localization
