#pragma once
// What both text loaders share: one load of a text table onto their text
// slots, the slot operations (Arabic shaping, line breaks) and the test key.
//
// A load stops at its first fault and logs one line naming the loader, the
// table and the reason: a stored language that is not one of the 20 language
// keys (it is never looked up on disk), a missing resource, malformed XML, a
// position the table does not have (also when something precedes the root
// element, which then stands in for the root), a slot missing from the
// loader's array, a slot without a text object. Slots set before the fault
// keep their new text, the others their previous one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/object.hpp"
#include "eng/prefs.hpp"
#include "eng/resources.hpp"
#include "xml_document.hpp"

namespace localization {

class TableLoad {
public:
    // Looks up "Lokalizacija/" + key and parses it; `aset` becomes the
    // resource's path, or empty when there is no such resource.
    TableLoad(std::string_view loader, const eng::Resources& resources, std::string_view key, std::string& aset);

    bool ok() const { return ok_; }
    const std::string& table() const { return table_; }

    // The text of a root child position; nothing, and the load stops, when
    // the table has no such position.
    std::optional<std::string> text(std::size_t position);
    // Slot `slot` of `slots` shows the text of `position`.
    bool setSlot(const std::vector<eng::GameObject*>& slots, std::size_t slot, std::size_t position);
    // Slot `slot` shows `text`.
    bool setSlotText(const std::vector<eng::GameObject*>& slots, std::size_t slot, std::string_view text);
    // Stops the load with a reason (logged once).
    bool stop(std::string_view reason);

private:
    std::string loader_;
    std::string table_;
    std::optional<eng::XmlDocument> doc_;
    eng::XmlNode root_;
    bool ok_ = true;
};

// The 3D text of a slot; null, with the reason in `why`, when the array has
// no such slot or the slot holds no object with a 3D text.
eng::TextMesh* slotText(const std::vector<eng::GameObject*>& slots, std::size_t slot, std::string* why);

// Every slot's text shaped for right-to-left display, in slot order. Stops at
// a missing slot (false, with the reason).
bool shapeSlots(const std::vector<eng::GameObject*>& slots, std::string* why);
// A slot's text broken into lines at spaces with the limit L.
bool wrapSlotAtSpaces(const std::vector<eng::GameObject*>& slots, std::size_t slot, int L, std::string* why);
// A slot's text broken into lines by character count.
bool wrapSlotByCount(const std::vector<eng::GameObject*>& slots, std::size_t slot, std::string* why);

// The developer's test key: stores the next language of the test list under
// "jezik" and moves "jzzzz" on. Returns false, logged, when "jzzzz" holds no
// index of the list; then nothing is stored.
bool stepTestLanguage(eng::Prefs& prefs, std::string_view loader);

}  // namespace localization
