#include "results/za_lost.hpp"

#include "battle/skripta_za_zombije.hpp"
#include "eng/log.hpp"

namespace results {

void ZaLost::describe(eng::FieldVisitor& v) {
    v.field("HolderLost", HolderLost);
    v.field("practice", practice);
}

bool ZaLost::receive(std::string_view name, const eng::MessageArg& arg) {
    static const eng::MessageEntry<ZaLost> kTable[] = {
        {"Aktiviraj", [](ZaLost& z, const eng::MessageArg&) { z.Aktiviraj(); }},
    };
    return eng::dispatchMessage(*this, kTable, name, arg);
}

void ZaLost::Aktiviraj() {
    if (practice) {
        battle::SkriptaZaZombije::odbaciZive(kOdbaci);
        return;
    }
    if (!HolderLost) {
        eng::logLine("ZaLost: no defeat screen to show");
        return;
    }
    // A second zombie arriving finds the screen already shown; nothing changes.
    HolderLost->setActive(true);
}

}  // namespace results
