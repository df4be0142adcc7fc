/*
 * Puts one language's XML table onto 3D text objects. The constructor finds, checks and parses the
 * table; text() then reads it by child position, and setSlot() and setSlotText() write to the
 * slots. These steps share ok_, which starts true and which stop() clears for good, so after the
 * first fault the later calls change nothing and log nothing more. The free slot functions need no
 * load: they hand their reason back through `why`, and the caller logs it or passes it to stop().
 */
#include "localization/text_table_load.hpp"

#include "arabic_shaper.hpp"
#include <algorithm>

#include "eng/log.hpp"
#include "eng/utf8.hpp"
#include "localization/language_rules.hpp"
#include "state/keys.hpp"

namespace localization {
namespace {

// A stored key may hold anything; keep the log line one short readable line.
std::string printable(std::string_view whole) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::string s = eng::clipForLog(whole);
    std::string out;
    for (char ch : s) {
        // Unsigned first: where char is signed, a UTF-8 byte such as 0xC4 would be negative, pass
        // the test for control characters and give kHex a negative index.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            // High half first: a newline, 0x0A, picks digits 0 and 10 and is written as \x0a.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

TableLoad::TableLoad(std::string_view loader, const eng::Resources& resources, std::string_view key,
                     std::string& aset)
    : loader_(loader), table_("Lokalizacija/" + std::string(key)) {
    // Tested before loadText(), so an arbitrary stored string is never looked up. table_ is
    // already built at this point because stop() prints it.
    if (!isLanguageKey(key)) {
        aset.clear();
        stop("the stored language is not a language key, so there is no such table");
        return;
    }
    std::optional<std::string> text = resources.loadText(table_);
    if (!text) {
        aset.clear();
        stop("no such resource");
        return;
    }
    // Set as soon as the resource is found, so a table that then fails to parse still leaves its
    // path here.
    aset = table_;
    if (auto bad = eng::firstInvalidUtf8(*text)) {
        // Shown as replacement characters; said once for the whole table.
        const auto line = 1 + std::count(text->begin(), text->begin() + static_cast<std::ptrdiff_t>(*bad), '\n');
        eng::logLine(loader_ + ": \"" + printable(table_) + "\" holds invalid UTF-8 from byte " +
                     std::to_string(*bad) + " (line " + std::to_string(line) +
                     "); such bytes show as replacement characters");
    }
    std::string error;
    doc_ = eng::parseXml(*text, &error);
    if (!doc_) {
        stop("malformed XML: " + error);
        return;
    }
    // The document's first node stands for the root, whatever it is.
    root_ = doc_->firstChild();
}

std::optional<std::string> TableLoad::text(std::size_t position) {
    // After a stop in the constructor root_ was never set, so the table must not be consulted.
    if (!ok_) return std::nullopt;
    std::size_t count = root_.childCount();
    // Positions count from 0: a root with 26 children answers 0 to 25, and 26 stops the load.
    if (position < count) return root_.child(position).innerText();
    if (!root_.isElement()) {
        stop("no position " + std::to_string(position) + ": the document does not begin with its root element");
    } else {
        stop("no position " + std::to_string(position) + ": the table has only " + std::to_string(count) +
             " texts");
    }
    return std::nullopt;
}

bool TableLoad::setSlot(const std::vector<eng::GameObject*>& slots, std::size_t slot, std::size_t position) {
    // Like an assignment: the slot is looked at before its text is read.
    std::string why;
    // When slot and position are both missing, the slot is therefore the reason logged. Once the
    // load has stopped, this check is skipped and text() returns nothing.
    if (ok_ && !slotText(slots, slot, &why)) return stop(why);
    std::optional<std::string> t = text(position);
    return t && setSlotText(slots, slot, *t);
}

bool TableLoad::setSlotText(const std::vector<eng::GameObject*>& slots, std::size_t slot, std::string_view text) {
    if (!ok_) return false;
    std::string why;
    eng::TextMesh* mesh = slotText(slots, slot, &why);
    if (!mesh) return stop(why);
    mesh->text = std::string(text);
    return true;
}

// The result is false in every case, so that callers can end with `return stop(...)`. ok_ is read
// before it is cleared, which lets the first reason through and drops later ones.
bool TableLoad::stop(std::string_view reason) {
    if (ok_) eng::logLine(loader_ + ": load of \"" + printable(table_) + "\" stopped: " + std::string(reason));
    ok_ = false;
    return false;
}

// On failure `why` is written without a null check, so it must point to a string; on success it
// keeps its old content. The range test has to come before the indexing, and the null test before
// the call on the object.
eng::TextMesh* slotText(const std::vector<eng::GameObject*>& slots, std::size_t slot, std::string* why) {
    const std::string name = "Tekstovi slot " + std::to_string(slot);
    if (slot >= slots.size()) {
        *why = name + " does not exist (the array has " + std::to_string(slots.size()) + ")";
        return nullptr;
    }
    if (!slots[slot]) {
        *why = name + " is empty";
        return nullptr;
    }
    eng::TextMesh* mesh = slots[slot]->text();
    if (!mesh) *why = name + " (" + slots[slot]->name() + ") has no 3D text";
    return mesh;
}

// Works on what each mesh holds now, not on the table's text. When a slot fails, the ones before
// it stay shaped.
bool shapeSlots(const std::vector<eng::GameObject*>& slots, std::string* why) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        eng::TextMesh* mesh = slotText(slots, i, why);
        if (!mesh) return false;
        mesh->text = eng::shapeArabic(mesh->text);
    }
    return true;
}

bool wrapSlotAtSpaces(const std::vector<eng::GameObject*>& slots, std::size_t slot, int L, std::string* why) {
    eng::TextMesh* mesh = slotText(slots, slot, why);
    if (!mesh) return false;
    mesh->text = wrapAtSpaces(mesh->text, L);
    return true;
}

bool wrapSlotByCount(const std::vector<eng::GameObject*>& slots, std::size_t slot, std::string* why) {
    eng::TextMesh* mesh = slotText(slots, slot, why);
    if (!mesh) return false;
    mesh->text = wrapByCount(mesh->text);
    return true;
}

bool stepTestLanguage(eng::Prefs& prefs, std::string_view loader) {
    namespace keys = state::keys;
    const int count = static_cast<int>(kTestKeyLanguages.size());
    // The stored number is the index that the next press will use, not that of the language in
    // use. Without a stored value it is 0, so the first press picks the first entry.
    const int i = prefs.getInt(keys::jzzzz, 0);
    if (i < 0 || i >= count) {
        eng::logLine(std::string(loader) + ": stored \"jzzzz\" = " + std::to_string(i) +
                     " is no language index 0.." + std::to_string(count - 1) + "; the test key does nothing");
        return false;
    }
    prefs.setString(keys::jezik, kTestKeyLanguages[static_cast<std::size_t>(i)]);
    // Wraps at the end: in a list of five, index 4 is followed by 0.
    prefs.setInt(keys::jzzzz, i + 1 == count ? 0 : i + 1);
    return true;
}

}  // namespace localization
