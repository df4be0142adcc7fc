#include "progress/certificate.hpp"

#include <algorithm>

#include "children/child_prefs.hpp"
#include "children/pictures.hpp"
#include "eng/engine.hpp"
#include "eng/log.hpp"
#include "eng/references.hpp"
#include "eng/utf8.hpp"
#include "progress/report.hpp"
#include "screen_kit/objects.hpp"
#include "state/keys.hpp"

namespace progress {
namespace {

constexpr T kKnows[4] = {T::CertificateAddition, T::CertificateSubtraction, T::CertificateMultiplication,
                         T::CertificateDivision};

bool fullWidth(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

// "3 to9": the operation, a space, the fact set's stored form.
void showFromMessage(Certificate& c, const eng::MessageArg& arg) {
    const std::string text = eng::messageText(arg);
    const std::size_t space = text.find(' ');
    const int op = text.empty() ? 0 : text[0] - '0';
    if (text.size() < 3 || space != 1 || op < 1 || op > 4) {
        eng::logLine("Certificate: \"" + text + "\" names no operation and fact set; nothing is shown");
        return;
    }
    c.show(op, std::string_view(text).substr(2));
}

const eng::MessageEntry<Certificate> kMessages[] = {
    {"ShowCertificate", showFromMessage},
};

}  // namespace

std::string factSetName(std::string_view factSet, const ProgressTexts& t) {
    if (factSet == "within10") return t[T::SetWithin10];
    if (factSet == "to9") return t[T::SetTo9];
    if (factSet == "to12") return t[T::SetTo12];
    return {};
}

CertificateText certificateText(const ProgressTexts& t, std::string_view childName, int op, std::string_view factSet,
                                std::int64_t unixMs, int utcOffsetMinutes) {
    CertificateText c;
    c.title = t[T::CertificateTitle];
    c.name = std::string(childName);
    c.knows = t[kKnows[std::clamp(op, 1, 4) - 1]];
    c.facts = factSetName(factSet, t);
    c.date = localDate(unixMs, utcOffsetMinutes);
    return c;
}

float fittedSize(std::string_view text, float width, float largest) {
    float letters = 0;
    for (char32_t c : eng::decodeUtf8(text)) letters += fullWidth(c) ? 1.0f : 0.6f;
    return letters > 0 ? std::min(largest, width / letters) : largest;
}

void Certificate::start() { eng::logUnsetReferences(*this); }

void Certificate::show(int op, std::string_view factSet) {
    if (showing()) {
        waiting_.emplace_back(op, std::string(factSet));
        return;
    }
    eng::Engine& e = engine();
    const ProgressTexts texts = loadProgressTexts(e.resources(), e.prefs().getString(state::keys::jezik, "local_en"));
    // The playing child's name and animal; a device without the list of
    // children has one child, with the first picture and no name.
    std::string name;
    int picture = 0;
    if (childList) {
        if (const children::Child* c = childList->roster().roster.find(childList->currentChild())) {
            name = c->name;
            picture = c->picture;
        }
    }
    if (!children::validPicture(picture)) picture = 0;
    const eng::WallTime now = e.device().now();
    const CertificateText c = certificateText(texts, name, op, factSet, now.unixMs, now.utcOffsetMinutes);
    const bool rtl = texts.rightToLeft();
    auto put = [rtl](eng::GameObject* o, const std::string& s) { screen_kit::setText(o, s, rtl); };
    put(Title, c.title);
    put(Name, c.name);
    if (Name && Name->text()) Name->text()->characterSize = fittedSize(c.name, kNameWidth, kNameSize);
    put(Knows, wrapWords(c.knows, kLineChars));
    put(Facts, c.facts);
    put(Date, c.date);
    if (Picture && Picture->renderer())
        Picture->renderer()->texture = std::string(children::kPictures[static_cast<std::size_t>(picture)]);
    operation_ = op;
    if (!Holder) {
        eng::logLine("Certificate: no screen to show it on");
        return;
    }
    Holder->setActive(true);
    if (DugmeContinue) e.keyboardFocus().focusOn(*DugmeContinue);
}

void Certificate::close() {
    if (Holder) Holder->setActive(false);
    if (!waiting_.empty()) {
        const auto [op, factSet] = waiting_.front();
        waiting_.erase(waiting_.begin());
        show(op, factSet);
        return;
    }
    if (closed) closed();
}

void Certificate::update() {
    if (!showing()) return;
    const eng::InputState& in = engine().input();
    if (in.keyUp(eng::Key::Escape)) {
        close();
        return;
    }
    if (eng::GameObject* hit = screen_kit::tapped(engine()); hit && hit == DugmeContinue) close();
}

bool Certificate::receive(std::string_view name, const eng::MessageArg& arg) {
    return eng::dispatchMessage(*this, kMessages, name, arg);
}

void Certificate::describe(eng::FieldVisitor& v) {
    v.field("Holder", Holder);
    v.field("Title", Title);
    v.field("Picture", Picture);
    v.field("Name", Name);
    v.field("Knows", Knows);
    v.field("Facts", Facts);
    v.field("Date", Date);
    v.field("DugmeContinue", DugmeContinue);
    v.field("operation", operation_);
}

}  // namespace progress
