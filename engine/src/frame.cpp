// The engine's frame, in this order:
//  1. The backend hands in this frame's input and unscaled frame time. F11
//     flips fullscreen; the keyboard focus may turn a key into a tap. Typed
//     text reaches only a field taking text (Engine::startTextEntry).
//  2. Time advances: frame time = unscaled time x time scale.
//  3. Behaviours that became active and have not started run start(), in
//     activation order (also those woken by another start()). Then an
//     application pause or resume is told to every active behaviour: a scene
//     whose first frame it arrives in hears it set up, so its start() cannot
//     undo what the pause did (a level's start running the clock again under
//     the pause dialog). A scene built while the application is paused (the
//     page hidden in the frame that loaded it) hears the pause there too,
//     unless a resume came first: then it hears neither.
//  4. Fixed steps (0.02 s of scaled time each) that are due: collisions begin,
//     then sequences waiting for the fixed step resume.
//  5. Every active, started behaviour's update(), in scene order.
//  6. Sequences whose wait has elapsed resume, in the order they were started
//     (a sequence started this frame already ran its first step in its start).
//  7. Animation clips advance by frame time x state speed; audio playback
//     advances by unscaled time.
//  8. The overlay pass runs, the focus ring last; the presenter (if any)
//     draws the scene and then the overlay on top.
//  9. Objects due for destruction go; a scene load asked for during the frame
//     happens now.
// 10. Every store write of the frame is committed together.
// Activation hooks run inside the activation call, and a message runs inside
// its send.

#include <algorithm>
#include <functional>
#include <utility>

#include "engine_parts.hpp"

namespace eng {

void Engine::frame(const FrameInput& in) {
    // Every write of the frame reaches the store in one transaction at its
    // end (10).
    PrefsWriteGroup writes(*prefs_);
    if (!scene_) applyPendingLoad();
    if (!scene_) return;

    takeInput(in.input);                          // 1
    advanceClocks(in.dt);                         // 2
    runStarts();                                  // 3
    passOnApplicationPause(in.applicationPause);
    fixedSteps();                                 // 4
    runUpdates();                                 // 5
    resumeSequences(WaitKind::Seconds);           // 6
    advanceClips();                               // 7
    drawOverlay();                                // 8
    if (presenter_) presenter_->present(*this);
    removeWhatWent();                             // 9
    applyPendingLoad();
}

void Engine::takeInput(const InputState& input) {
    input_ = input;
    if (!input_.touches.empty()) input_.pointerFromFirstTouch();
    if (!textEntry_) {
        input_.typed.clear();
        input_.composing.clear();
    } else {
        // The keys that type a character are that character here.
        std::erase_if(input_.keysDown, [](Key k) { return k == Key::Space || digitOf(k).has_value(); });
        std::erase(input_.keysUp, Key::W);
    }
    if (input_.keyDown(Key::F11)) toggleFullscreen();
    focus_.beforeFrame(*this, input_);
}

void Engine::advanceClocks(double unscaledDt) {
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(std::max(0.0, unscaledDt));
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    double dt = std::max(0.0, unscaledDt);
    time_.unscaledTime += dt;
    time_.time += dt * time_.timeScale;
}

void Engine::passOnApplicationPause(std::optional<bool> change) {
    // Owed only in the new scene's first frame.
    const bool owed = std::exchange(pauseOwedToScene_, false);
    if (!change) {
        if (owed) tellApplicationPause(true);
        return;
    }
    applicationPaused_ = *change;
    // Back before the scene ran a frame hidden: it never missed anything.
    if (owed && !*change) return;
    tellApplicationPause(*change);
}

void Engine::tellApplicationPause(bool paused) {
    collectBehaviours(scratch_);
    for (Behaviour* b : scratch_)
        if (!b->removed_ && b->enabled && b->owner_->activeInHierarchy()) b->onApplicationPause(paused);
}

void Engine::collectBehaviours(std::vector<Behaviour*>& out) const {
    out.clear();
    if (!scene_) return;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.active_) return;
        for (auto& b : o.behaviours_)
            if (!b->removed_) out.push_back(b.get());
        for (auto& c : o.children_) walk(*c);
    };
    for (auto& r : scene_->roots_) walk(*r);
}

void Engine::runStarts() {
    // A start() may switch on further objects; they start in this same pass.
    // A disabled behaviour is started later, before its first update.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Behaviour* b : batch) {
            if (b->started_ || b->removed_ || !b->enabled || !b->owner_->activeInHierarchy()) continue;
            b->started_ = true;
            b->start();
        }
    }
}

void Engine::runUpdates() {
    // The list is gathered once a pass into a kept vector, so a frame
    // allocates nothing for it; only the frame's passes gather it.
    collectBehaviours(scratch_);
    const std::vector<Behaviour*>& list = scratch_;
    for (Behaviour* b : list) {
        if (b->removed_ || !b->enabled || b->owner_->destroyed_ || !b->owner_->activeInHierarchy()) continue;
        if (!b->started_) {
            b->started_ = true;
            b->start();
            if (b->removed_ || !b->enabled || !b->owner_->activeInHierarchy()) continue;
        }
        b->update();
    }
}

void Engine::advanceClips() {
    scene_->forEachActive([&](GameObject& o) {
        if (!o.animation_ && !o.audio_) return;
        // An animation earlier in this pass may have switched this one off.
        if (!o.activeInHierarchy()) return;
        if (o.animation_) o.animation_->advance(o, time_.deltaTime);
        if (o.audio_) o.audio_->advance(time_.unscaledDeltaTime);
    });
}

void Engine::drawOverlay() {
    overlay_.clear();
    collectBehaviours(scratch_);
    for (Behaviour* b : scratch_)
        if (!b->removed_ && b->enabled && b->owner_->activeInHierarchy()) b->onOverlay(overlay_);
    focus_.drawRing(*this, overlay_);
}

void Engine::removeWhatWent() {
    processDestroys();
    std::erase_if(pendingStart_, [](Behaviour* b) { return b->removed_; });
    compactSequences();
    if (behavioursRemoved_) {
        behavioursRemoved_ = false;
        for (auto& r : scene_->roots_) r->purgeRemoved();
    }
}

}  // namespace eng
