// Sequences: a behaviour's steps spread over frames. Each waits for some
// seconds of game or unscaled time, the next frame or the next fixed step,
// and resumes in the order the sequences were started. A sequence ends with
// its object's deactivation or destruction; one that throws is logged and
// ended.

#include <algorithm>

#include "engine_parts.hpp"
#include "eng/log.hpp"

namespace eng {

Behaviour::~Behaviour() = default;

// Works only once the behaviour has an owner that is in a scene.
Engine& Behaviour::engine() const { return owner_->scene()->engine(); }

void Behaviour::startSequence(Sequence seq) { engine().startSequence(*this, std::move(seq)); }

void Behaviour::stopAllSequences() { engine().killSequences(*this); }

// Runs the sequence at once up to its first wait, before returning to the caller.
void Engine::startSequence(Behaviour& owner, Sequence seq) {
    if (!seq.valid()) return;
    if (!owner.owner_ || !owner.owner_->activeInHierarchy()) {
        logLine("Sequence of " + std::string(owner.className()) + " not started: its object is inactive");
        return;
    }
    auto e = std::make_unique<SeqEntry>();
    e->owner = &owner;
    e->seq = std::move(seq);
    // The entry lives on the heap, so this reference holds even if the sequence starts others and
    // the vector grows.
    SeqEntry& ref = *e;
    sequences_.push_back(std::move(e));
    resume(ref);
    // During a pass, removing entries would shift the indices in use, so the pass itself compacts
    // at its end.
    if (!inSequencePass_) compactSequences();
}

void Engine::resume(SeqEntry& e) {
    auto h = e.seq.handle();
    auto& p = h.promise();
    e.running = true;
    // A sequence catches what its steps throw (unhandled_exception); where
    // the game is built without unwinding in the sequences themselves (the
    // web game, for its size), what they throw arrives here instead.
    bool brokeOff = false;
    try {
        h.resume();
    } catch (...) {
        if (!p.error) p.error = std::current_exception();
        brokeOff = true;
    }
    e.running = false;
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            logLine(std::string("Sequence of ") + std::string(e.owner->className()) + " failed: " + ex.what());
        } catch (...) {
            logLine(std::string("Sequence of ") + std::string(e.owner->className()) + " failed");
        }
        e.killed = true;
    }
    if (brokeOff) {
        e.seq.abandon();
        return;
    }
    if (h.done() || e.killed) {
        e.killed = true;
        e.seq.reset();
        return;
    }
    if (p.fresh) {
        p.fresh = false;
        e.wait = p.wait;
        e.suspendedFrame = time_.frameCount;
        e.suspendedFixed = time_.fixedStepCount;
        if (p.wait == WaitKind::Seconds) e.deadline = time_.time + p.amount;
        if (p.wait == WaitKind::Unscaled) e.deadline = time_.unscaledTime + p.amount;
    }
}

// Flags the entries and frees their frames but leaves them in the list, so it may be called in the
// middle of a pass. compactSequences removes them.
void Engine::killSequences(const Behaviour& owner) {
    for (auto& e : sequences_) {
        if (e->owner != &owner || e->killed) continue;
        e->killed = true;
        if (!e->running) e->seq.reset();
    }
}

std::size_t Engine::runningSequences() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](auto& e) { return !e->killed; }));
}

void Engine::compactSequences() {
    std::erase_if(sequences_, [](const std::unique_ptr<SeqEntry>& e) { return e->killed && !e->running; });
}

void Engine::resumeSequences(WaitKind kind) {
    inSequencePass_ = true;
    // Sequences started during the pass are appended beyond n. They have already run their first
    // part and wait for a later pass.
    std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n && i < sequences_.size(); ++i) {
        SeqEntry& e = *sequences_[i];
        if (e.killed || e.running) continue;
        bool due = false;
        if (kind == WaitKind::FixedStep) {
            // The strict comparison makes a wait last until the step count has risen at least
            // once.
            due = e.wait == WaitKind::FixedStep && e.suspendedFixed < time_.fixedStepCount;
        } else if (e.suspendedFrame < time_.frameCount) {
            // Only waits begun in an earlier frame get here, so even a wait of zero seconds lasts
            // until the next frame.
            switch (e.wait) {
                case WaitKind::Seconds: due = time_.time + kTimeEpsilon >= e.deadline; break;
                case WaitKind::Unscaled: due = time_.unscaledTime + kTimeEpsilon >= e.deadline; break;
                case WaitKind::NextFrame: due = true; break;
                default: break;
            }
        }
        if (due) resume(e);
    }
    inSequencePass_ = false;
    compactSequences();
}

}  // namespace eng
