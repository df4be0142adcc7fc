#include "progress/program_sheet.hpp"

#include <algorithm>
#include <array>

#include "eng/engine.hpp"
#include "eng/references.hpp"
#include "eng/utf8.hpp"
#include "progress/certificate.hpp"
#include "progress/fact_grid.hpp"
#include "progress/two_layouts.hpp"
#include "screen_kit/objects.hpp"
#include "state/keys.hpp"

namespace progress {
namespace {

constexpr std::array<state::FactSet, 3> kFactSets = {state::FactSet::Within10, state::FactSet::To9,
                                                     state::FactSet::To12};
constexpr std::array<int, 2> kThresholds = {state::kFluentWithinMs, state::kFluentWithinYoungMs};

using screen_kit::show;

template <class List, class Value>
int indexOf(const List& list, const Value& v) {
    const auto it = std::find(list.begin(), list.end(), v);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool isSign(char32_t c) { return c == U'+' || c == 0x2212 || c == 0xD7 || c == 0xF7 || c == U'='; }

// How a word stands in a sum: 0 a plain word, 1 one holding a number
// ("12" or the Korean "12와"), 2 a sign on its own.
int sumPart(std::string_view word) {
    const std::u32string w = eng::decodeUtf8(word);
    if (w.size() == 1 && isSign(w[0])) return 2;
    for (char32_t c : w)
        if ((c >= U'0' && c <= U'9') || (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9) ||
            (c >= 0xFF10 && c <= 0xFF19) || isSign(c))
            return 1;
    return 0;
}

}  // namespace

std::string factSetInTwoLines(const std::string& name) {
    std::size_t best = std::string::npos;
    int bestKind = 2;
    const auto off = [&](std::size_t i) { return i > name.size() / 2 ? i - name.size() / 2 : name.size() / 2 - i; };
    for (std::size_t at = name.find(' '); at != std::string::npos; at = name.find(' ', at + 1)) {
        const std::size_t before = at == 0 ? std::string::npos : name.rfind(' ', at - 1);
        const std::size_t from = before == std::string::npos ? 0 : before + 1;
        const std::size_t after = name.find(' ', at + 1);
        const int left = sumPart(std::string_view(name).substr(from, at - from));
        const int right = sumPart(std::string_view(name).substr(at + 1, after == std::string::npos ? std::string::npos
                                                                                                  : after - at - 1));
        if (left == 2 || right == 2) continue;
        const int kind = std::min(left, right);
        if (kind < bestKind || (kind == bestKind && off(at) < off(best))) {
            best = at;
            bestKind = kind;
        }
    }
    if (best == std::string::npos) return name;
    std::string out = name;
    out[best] = '\n';
    return out;
}

void ProgramSheet::onEnable() {
    texts_ = loadProgressTexts(engine().resources(), engine().prefs().getString(state::keys::jezik, "local_en"));
    show(Sheet, false);
    setText(ProgramText, wrapWords(texts_[T::ProgramTitle], kOpenButtonLine));
    setText(Title, texts_[T::ProgramTitle]);
    setText(OrderText, wrapWords(texts_[T::ProgramOrder], kLabelLine));
    setText(FactsText, texts_[T::ProgramFacts]);
    // A fact set's name stays on one line (it holds sums like "9 + 9"), as
    // large as its button lets it; a phone's larger letters take two lines.
    const bool phone = wantsPhoneLayout(engine());
    for (std::size_t i = 0; i < FactsLabels.size() && i < kFactSets.size(); ++i) {
        std::string name = factSetName(state::factSetName(kFactSets[i]), texts_);
        float size = phone ? kPhoneSmallText : kFactsSize;
        if (phone && fittedSize(name, kFactsWidth, size) < size) name = factSetInTwoLines(name);
        for (std::size_t from = 0; from <= name.size();) {
            const std::size_t end = std::min(name.find('\n', from), name.size());
            size = std::min(size, fittedSize(std::string_view(name).substr(from, end - from), kFactsWidth, size));
            from = end + 1;
        }
        setText(FactsLabels[i], name);
        if (FactsLabels[i] && FactsLabels[i]->text()) FactsLabels[i]->text()->characterSize = size;
    }
    setText(ThresholdText, texts_[T::ProgramThreshold]);
    for (std::size_t i = 0; i < ThresholdLabels.size() && i < kThresholds.size(); ++i)
        setText(ThresholdLabels[i], fill(texts_[T::SecondsShort], {{"n", std::to_string(kThresholds[i] / 1000)}}));
    setText(NoteText, texts_[T::ThresholdNote]);
    setText(FollowsText, texts_[T::ProgramFollows]);
    setText(OkText, texts_[T::Ok]);
    for (std::size_t i = 0; i < DugmeOperation.size() && i < 4; ++i)
        if (eng::GameObject* sign = DugmeOperation[i] ? DugmeOperation[i]->child(0) : nullptr)
            if (sign->text()) sign->text()->text = kSigns[i];
    mirrorForReading();
}

void ProgramSheet::setText(eng::GameObject* o, const std::string& s) { screen_kit::setText(o, s, texts_.rightToLeft()); }

// Arabic reads from the right: every label and button on the sheet takes the
// mirrored place, so the order's first operation stands at the right.
void ProgramSheet::mirrorForReading() {
    if (!Sheet || mirrored_ == texts_.rightToLeft()) return;
    mirrored_ = texts_.rightToLeft();
    for (std::size_t i = 0; i < Sheet->childCount(); ++i) {
        eng::GameObject* o = Sheet->child(i);
        eng::Vec3 at = o->localPosition();
        at.x = -at.x;
        o->setLocalPosition(at);
        if (eng::TextMesh* t = o->text()) {
            if (t->anchor == eng::TextAnchor::Left)
                t->anchor = eng::TextAnchor::Right;
            else if (t->anchor == eng::TextAnchor::Right)
                t->anchor = eng::TextAnchor::Left;
        }
    }
}

void ProgramSheet::readChild() {
    auto read = [this](eng::Prefs& p) {
        program_ = state::readProgram(p);
        stored_ = p.hasKey(state::keys::practiceOperations) || p.hasKey(state::keys::practiceFacts) ||
                  p.hasKey(state::keys::practiceThreshold);
    };
    if (withChildKeys)
        withChildKeys(read);
    else
        read(engine().prefs());
}

void ProgramSheet::store() {
    auto write = [this](eng::Prefs& p) {
        eng::PrefsWriteGroup step(p);
        state::writeProgram(p, program_);
    };
    if (withChildKeys)
        withChildKeys(write);
    else
        write(engine().prefs());
    stored_ = true;
    showProgram();
    if (changed) changed();
}

void ProgramSheet::showProgram() {
    const std::vector<int>& ops = program_.operations;
    for (int op = 1; op <= 4; ++op) {
        const auto i = static_cast<std::size_t>(op - 1);
        const int place = indexOf(ops, op);
        if (i < OperationMasks.size()) show(OperationMasks[i], place < 0);
        if (i < OrderMarks.size() && OrderMarks[i] && OrderMarks[i]->text())
            OrderMarks[i]->text()->text = place < 0 ? "" : std::to_string(place + 1);
    }
    const int facts = indexOf(kFactSets, program_.facts);
    for (std::size_t i = 0; i < FactsMasks.size(); ++i) show(FactsMasks[i], static_cast<int>(i) != facts);
    const int threshold = indexOf(kThresholds, program_.thresholdMs);
    for (std::size_t i = 0; i < ThresholdMasks.size(); ++i) show(ThresholdMasks[i], static_cast<int>(i) != threshold);
    show(FollowsText, !stored_);
}

void ProgramSheet::Open() {
    readChild();
    showProgram();
    show(Sheet, true);
}

void ProgramSheet::Close() { show(Sheet, false); }

void ProgramSheet::ToggleOperation(int op) {
    if (op < 1 || op > 4) return;
    std::vector<int>& ops = program_.operations;
    const auto at = std::find(ops.begin(), ops.end(), op);
    if (at == ops.end())
        ops.push_back(op);
    else if (ops.size() > 1)
        ops.erase(at);
    else
        return;  // a program practises at least one operation
    store();
}

void ProgramSheet::ChooseFacts(state::FactSet facts) {
    program_.facts = facts;
    store();
}

void ProgramSheet::ChooseThreshold(int ms) {
    if (indexOf(kThresholds, ms) < 0) return;
    program_.thresholdMs = ms;
    store();
}

void ProgramSheet::update() {
    const eng::InputState& in = engine().input();
    eng::GameObject* hit = screen_kit::tapped(engine());
    if (!open()) {
        if (hit && hit == DugmeProgram) Open();
        return;
    }
    if (in.keyUp(eng::Key::Escape)) {
        Close();
        return;
    }
    if (!hit) return;
    for (std::size_t i = 0; i < DugmeOperation.size(); ++i)
        if (hit == DugmeOperation[i]) ToggleOperation(static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < DugmeFacts.size() && i < kFactSets.size(); ++i)
        if (hit == DugmeFacts[i]) ChooseFacts(kFactSets[i]);
    for (std::size_t i = 0; i < DugmeThreshold.size() && i < kThresholds.size(); ++i)
        if (hit == DugmeThreshold[i]) ChooseThreshold(kThresholds[i]);
    if (hit == DugmeOk) Close();
}

void ProgramSheet::describe(eng::FieldVisitor& v) {
    v.field("DugmeProgram", DugmeProgram);
    v.field("ProgramText", ProgramText);
    v.field("Sheet", Sheet);
    v.field("Title", Title);
    v.field("OrderText", OrderText);
    v.field("DugmeOperation", DugmeOperation);
    v.field("OperationMasks", OperationMasks);
    v.field("OrderMarks", OrderMarks);
    v.field("FactsText", FactsText);
    v.field("DugmeFacts", DugmeFacts);
    v.field("FactsLabels", FactsLabels);
    v.field("FactsMasks", FactsMasks);
    v.field("ThresholdText", ThresholdText);
    v.field("DugmeThreshold", DugmeThreshold);
    v.field("ThresholdLabels", ThresholdLabels);
    v.field("ThresholdMasks", ThresholdMasks);
    v.field("NoteText", NoteText);
    v.field("FollowsText", FollowsText);
    v.field("DugmeOk", DugmeOk);
    v.field("OkText", OkText);
}

}  // namespace progress
