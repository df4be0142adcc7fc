/*
 * Polls for taps while the video offer is showing: one button sends the credit to the victory
 * screen, the other hides the offer, as the back key does.
 */
#include "results/please_watch_skripta.hpp"

#include "eng/engine.hpp"
#include "eng/log.hpp"

namespace results {

void PleaseWatchSkripta::describe(eng::FieldVisitor& v) {
    v.field("WatchDugme", WatchDugme);
    v.field("DontWatch", DontWatch);
    v.field("YouWonDijalog", YouWonDijalog);
    v.field("temp", temp);
}

// Showing the offer credits the video at once, before any button.
void PleaseWatchSkripta::onEnable() { credit(); }

void PleaseWatchSkripta::update() {
    const eng::InputState& in = engine().input();
    if (in.pointerDown) {
        eng::GameObject* hit = engine().raycast(in.pointer);
        if (hit && hit == WatchDugme)
            credit();
        else if (hit && hit == DontWatch)
            close();
    }
    if (in.keyUp(eng::Key::Escape)) close();
}

void PleaseWatchSkripta::credit() {
    // The credit makes the victory screen move to the next level, so it is dropped with a log line
    // unless that screen is up.
    if (!YouWonDijalog || !YouWonDijalog->activeInHierarchy()) {
        eng::logLine("PleaseWatchSkripta: the victory screen is not showing; no video credit");
        return;
    }
    engine().send(YouWonDijalog, "OdgledaoVideo", temp);
}

void PleaseWatchSkripta::close() {
    eng::logLine("Please Watch Skripta -> ESCAPE");
    gameObject().setActive(false);
}

}  // namespace results
