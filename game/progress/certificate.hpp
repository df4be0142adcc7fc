#pragma once
// The certificate a child gets when every fact of an operation in their
// practice program is fluent: a screen of its own over the practice battle,
// the game's paper with the child's animal, their name, the operation and
// its facts, and the day. The child's name is shown as the text it is.
// "Continue" (a tap, Enter, or Escape) closes it (or shows the next one, when
// a session finished two operations) and tells the battle, whose end screen
// waits under it. The report prints the same words on a
// page of its own (report.hpp).
//
// The battle shows it with the message "ShowCertificate" and the text
// "<operation> <fact set>" ("3 to9"), so the practice session needs nothing
// of this screen but its object.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/object.hpp"
#include "progress/progress_texts.hpp"

namespace children {
class ChildPrefs;
}

namespace progress {

// The words on a certificate, in the child's language.
struct CertificateText {
    std::string title;  // "Certificate"
    std::string name;   // as typed; empty for a child without a name
    std::string knows;  // "knows all the addition facts"
    std::string facts;  // the program's fact set, "within 10"
    std::string date;   // the local day it was earned
};

// The fact set's name on the program sheet and the certificate, from its
// stored form ("within10", "to9", "to12"); empty for any other.
std::string factSetName(std::string_view factSet, const ProgressTexts& t);

// `op` 1..4 (+ - x division); `factSet` the stored form of the fact set.
CertificateText certificateText(const ProgressTexts& t, std::string_view childName, int op, std::string_view factSet,
                                std::int64_t unixMs, int utcOffsetMinutes);

// The size of a name's letters that keeps it within `width` world units, at
// most `largest` (a full-width letter counts about one line height, another
// letter about 0.6).
float fittedSize(std::string_view text, float width, float largest);

class Certificate : public eng::BehaviourOf<Certificate> {
public:
    static constexpr std::string_view kClassName = "Certificate";
    // The name's letters, at most this size, fit this width on the paper.
    static constexpr float kNameWidth = 5.6f;
    static constexpr float kNameSize = 0.75f;
    static constexpr std::size_t kLineChars = 24;  // the lines under the name break past this

    eng::GameObject* Holder = nullptr;  // the whole screen, hidden until earned
    eng::GameObject* Title = nullptr;
    eng::GameObject* Picture = nullptr;  // the child's animal
    eng::GameObject* Name = nullptr;
    eng::GameObject* Knows = nullptr;
    eng::GameObject* Facts = nullptr;
    eng::GameObject* Date = nullptr;
    eng::GameObject* DugmeContinue = nullptr;

    // Called once the child closes the certificate.
    std::function<void()> closed;
    // The children on the device (set by the scene); null: one child, with
    // the first picture and no name.
    const children::ChildPrefs* childList = nullptr;

    void start() override;
    void update() override;
    void describe(eng::FieldVisitor& v) override;
    bool receive(std::string_view name, const eng::MessageArg& arg) override;

    // Shows the certificate of the playing child for the operation `op`
    // (1..4) over the fact set `factSet` (its stored form). One asked for
    // while another shows comes after it.
    void show(int op, std::string_view factSet);
    bool showing() const { return Holder && Holder->activeSelf(); }
    // The operation the certificate shown is for (0 before any).
    int operation() const { return operation_; }

private:
    void close();
    int operation_ = 0;
    std::vector<std::pair<int, std::string>> waiting_;
};

}  // namespace progress
