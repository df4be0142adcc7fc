// The engine's frame, in this order:
//  1. The backend hands in this frame's input and unscaled frame time. F11
//     flips fullscreen; the keyboard focus may turn a key into a tap.
//  2. Time advances: frame time = unscaled time x time scale. An application
//     pause or resume is told to every active behaviour.
//  3. Behaviours that became active and have not started run start(), in
//     activation order (also those woken by another start()).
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

#include "eng/engine.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "eng/log.hpp"

namespace eng {

struct Engine::SeqEntry {
    Behaviour* owner;
    Sequence seq;
    WaitKind wait = WaitKind::None;
    double deadline = 0;
    std::uint64_t suspendedFrame = 0;
    std::uint64_t suspendedFixed = 0;
    bool running = false;
    bool killed = false;
};

namespace {
// Waits compare clocks that are sums of frame steps; allow for rounding so a
// 1.5 s wait at 60 frames a second ends on the 90th frame, not the 91st.
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxFixedStepsPerFrame = 25;
}  // namespace

Behaviour::~Behaviour() = default;

Engine& Behaviour::engine() const { return owner_->scene()->engine(); }

void Behaviour::startSequence(Sequence seq) { engine().startSequence(*this, std::move(seq)); }

void Behaviour::stopAllSequences() { engine().killSequences(*this); }

Engine::Engine(Prefs& prefs) : prefs_(&prefs) {}

Engine::~Engine() {
    sequences_.clear();
    scene_.reset();
}

void Engine::toggleFullscreen() {
    display_.fullscreen = !display_.fullscreen;
    prefs_->setInt(Display::kFullscreenKey, display_.fullscreen ? 1 : 0);
}

void Engine::setScreenSize(int w, int h) {
    screenW_ = std::max(1, w);
    screenH_ = std::max(1, h);
}

Vec3 Engine::screenToWorld(Vec2 px) const {
    float ppu = pixelsPerUnit();
    return {(px.x - screenW_ * 0.5f) / ppu, (screenH_ * 0.5f - px.y) / ppu, kCameraZ};
}

Vec2 Engine::viewMin() const {
    Vec3 c = screenToWorld({0, static_cast<float>(screenH_)});
    return {c.x, c.y};
}

Vec2 Engine::viewMax() const {
    Vec3 c = screenToWorld({static_cast<float>(screenW_), 0});
    return {c.x, c.y};
}

Vec2 Engine::worldToScreen(Vec3 p) const {
    float ppu = pixelsPerUnit();
    return {screenW_ * 0.5f + p.x * ppu, screenH_ * 0.5f - p.y * ppu};
}

namespace {
struct Box {
    Vec3 min, max;
};
Box worldBox(const GameObject& o) {
    const BoxCollider& c = *o.collider();
    Vec3 s = o.lossyScale();
    Vec3 center = o.position() + mul(c.center, s);
    Vec3 half{std::fabs(c.size.x * s.x) / 2, std::fabs(c.size.y * s.y) / 2, std::fabs(c.size.z * s.z) / 2};
    return {center - half, center + half};
}
bool overlaps(const Box& a, const Box& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}
bool hasLiveCollider(const GameObject& o) {
    return o.collider() && o.collider()->enabled && !o.destroyed() && o.activeInHierarchy();
}
}  // namespace

std::vector<RayHit> Engine::raycastAll(Vec2 px, float maxDistance) const {
    std::vector<RayHit> hits;
    if (!scene_) return hits;
    Vec3 origin = screenToWorld(px);
    scene_->forEach([&](GameObject& o) {
        if (!hasLiveCollider(o)) return;
        Box b = worldBox(o);
        if (origin.x < b.min.x || origin.x > b.max.x || origin.y < b.min.y || origin.y > b.max.y) return;
        if (b.max.z < origin.z) return;
        float d = std::max(0.0f, b.min.z - origin.z);
        if (d > maxDistance) return;
        hits.push_back({&o, d});
    });
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

GameObject* Engine::raycast(Vec2 px, float maxDistance) const {
    auto hits = raycastAll(px, maxDistance);
    return hits.empty() ? nullptr : hits.front().object;
}

void Engine::registerScene(int index, SceneFactory factory) { factories_[index] = std::move(factory); }

void Engine::loadScene(int index) {
    if (!factories_.count(index)) {
        logLine("Engine: there is no scene " + std::to_string(index) + "; the load is ignored");
        return;
    }
    pendingLoad_ = index;
}

void Engine::reloadScene() {
    if (scene_) loadScene(scene_->index());
}

bool Engine::applyPendingLoad() {
    if (!pendingLoad_) return false;
    int idx = *pendingLoad_;
    pendingLoad_.reset();
    PrefsWriteGroup writes(*prefs_);
    buildScene(idx);
    return true;
}

void Engine::buildScene(int index) {
    sequences_.clear();
    pendingStart_.clear();
    destroys_.clear();
    contacts_.clear();
    overlay_.clear();
    focus_.sceneChanged();
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, index);
    factories_.at(index)(*scene_);
    scene_->live_ = true;
    for (std::size_t i = 0; i < scene_->roots_.size(); ++i) {
        GameObject* r = scene_->roots_[i].get();
        if (r->active_) r->wake();
    }
}

GameObject* Engine::find(std::string_view name) const { return scene_ ? scene_->findActive(name) : nullptr; }

namespace {
class Remapper final : public FieldVisitor {
public:
    explicit Remapper(const std::unordered_map<const GameObject*, GameObject*>& m) : map_(m) {}
    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, bool&) override {}
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, Vec3&) override {}
    void field(std::string_view, std::vector<int>&) override {}
    void field(std::string_view, GameObject*& v) override {
        if (auto it = map_.find(v); it != map_.end()) v = it->second;
    }
    void field(std::string_view n, std::vector<GameObject*>& v) override {
        for (auto& p : v) field(n, p);
    }

private:
    const std::unordered_map<const GameObject*, GameObject*>& map_;
};

template <class C>
std::unique_ptr<C> copyOf(const std::unique_ptr<C>& p) {
    return p ? std::make_unique<C>(*p) : nullptr;
}
}  // namespace

GameObject& Engine::instantiate(const GameObject& original, std::optional<Vec3> position) {
    std::unordered_map<const GameObject*, GameObject*> map;
    std::vector<Behaviour*> copies;
    std::function<std::unique_ptr<GameObject>(const GameObject&, GameObject*)> copyTree =
        [&](const GameObject& src, GameObject* parent) {
            auto o = std::make_unique<GameObject>(src.name_);
            o->active_ = src.active_;
            o->parent_ = parent;
            o->scene_ = scene_.get();
            o->localPos_ = src.localPos_;
            o->localScale_ = src.localScale_;
            o->body = src.body;
            o->renderer_ = copyOf(src.renderer_);
            o->text_ = copyOf(src.text_);
            o->collider_ = copyOf(src.collider_);
            o->animation_ = copyOf(src.animation_);
            o->audio_ = copyOf(src.audio_);
            map[&src] = o.get();
            for (auto& b : src.behaviours_) {
                if (b->removed_) continue;
                auto c = b->clone();
                c->owner_ = o.get();
                copies.push_back(c.get());
                o->behaviours_.push_back(std::move(c));
            }
            for (auto& ch : src.children_) o->children_.push_back(copyTree(*ch, o.get()));
            return o;
        };
    auto copy = copyTree(original, nullptr);
    Remapper remap(map);
    for (Behaviour* b : copies) b->describe(remap);
    copy->localPos_ = position ? *position : original.position();
    copy->localScale_ = original.lossyScale();
    GameObject& ref = *copy;
    scene_->adopt(std::move(copy), nullptr);
    if (scene_->live_ && ref.activeInHierarchy()) ref.wake();
    return ref;
}

void Engine::destroy(GameObject& obj, float delaySeconds) {
    destroys_.push_back({&obj, time_.time + std::max(0.0f, delaySeconds)});
}

void Engine::processDestroys() {
    if (destroys_.empty()) return;
    std::vector<GameObject*> due;
    std::erase_if(destroys_, [&](const PendingDestroy& d) {
        if (d.at > time_.time + kTimeEpsilon) return false;
        due.push_back(d.obj);
        return true;
    });
    for (GameObject* obj : due) {
        // The object may have gone already with a parent destroyed earlier.
        bool present = false;
        scene_->forEach([&](GameObject& o) { present = present || &o == obj; });
        if (!present) continue;
        if (obj->activeInHierarchy()) obj->sleep();
        std::set<const GameObject*> gone;
        std::function<void(GameObject&)> mark = [&](GameObject& o) {
            o.destroyed_ = true;
            gone.insert(&o);
            for (auto& b : o.behaviours_) killSequences(*b);
            for (auto& c : o.children_) mark(*c);
        };
        mark(*obj);
        std::erase_if(pendingStart_, [&](Behaviour* b) { return gone.count(b->owner_) > 0; });
        std::erase_if(contacts_, [&](auto& p) { return gone.count(p.first) || gone.count(p.second); });
        std::erase_if(destroys_, [&](auto& d) { return gone.count(d.obj) > 0; });
        compactSequences();
        scene_->detach(*obj);  // frees the object and its children
    }
}

bool Engine::send(GameObject* target, std::string_view name, const MessageArg& arg) {
    if (!target || target->destroyed_ || !target->activeInHierarchy()) return false;
    // A message from outside a frame (the native side) stores its keys together.
    PrefsWriteGroup writes(*prefs_);
    std::vector<Behaviour*> list;
    for (auto& b : target->behaviours_)
        if (!b->removed_) list.push_back(b.get());
    bool handled = false;
    for (Behaviour* b : list)
        if (!b->removed_) handled = b->receive(name, arg) || handled;
    if (!handled)
        logLine("Message " + quotedForLog(name) + " to " + target->name() + ": no receiver, ignored");
    return handled;
}

void Engine::startSequence(Behaviour& owner, Sequence seq) {
    if (!seq.valid()) return;
    if (!owner.owner_ || !owner.owner_->activeInHierarchy()) {
        logLine("Sequence of " + std::string(owner.className()) + " not started: its object is inactive");
        return;
    }
    auto e = std::make_unique<SeqEntry>();
    e->owner = &owner;
    e->seq = std::move(seq);
    SeqEntry& ref = *e;
    sequences_.push_back(std::move(e));
    resume(ref);
    if (!inSequencePass_) compactSequences();
}

void Engine::resume(SeqEntry& e) {
    auto h = e.seq.handle();
    e.running = true;
    h.resume();
    e.running = false;
    auto& p = h.promise();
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
    std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n && i < sequences_.size(); ++i) {
        SeqEntry& e = *sequences_[i];
        if (e.killed || e.running) continue;
        bool due = false;
        if (kind == WaitKind::FixedStep) {
            due = e.wait == WaitKind::FixedStep && e.suspendedFixed < time_.fixedStepCount;
        } else if (e.suspendedFrame < time_.frameCount) {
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

void Engine::physicsStep() {
    std::vector<GameObject*>& bodies = bodies_;
    std::vector<GameObject*>& others = others_;
    bodies.clear();
    others.clear();
    scene_->forEachActive([&](GameObject& o) {
        if (!o.collider() || !o.collider()->enabled || o.destroyed()) return;
        (o.body ? bodies : others).push_back(&o);
    });
    auto& now = touching_;
    now.clear();
    for (GameObject* b : bodies) {
        Box bb = worldBox(*b);
        for (GameObject* o : others) {
            if (!overlaps(bb, worldBox(*o))) continue;
            now.emplace_back(b, o);
        }
    }
    auto known = [&](const auto& p) { return std::find(contacts_.begin(), contacts_.end(), p) != contacts_.end(); };
    auto& begun = begun_;
    begun.clear();
    for (auto& p : now)
        if (!known(p)) begun.emplace_back(const_cast<GameObject*>(p.first), const_cast<GameObject*>(p.second));
    contacts_.swap(now);
    auto notify = [&](GameObject& self, GameObject& other) {
        std::vector<Behaviour*> list;
        for (auto& b : self.behaviours_)
            if (!b->removed_ && b->enabled && b->started_) list.push_back(b.get());
        for (Behaviour* b : list) {
            if (!self.activeInHierarchy() || !hasLiveCollider(other)) return;
            b->onCollisionEnter(other);
        }
    };
    for (auto& [b, o] : begun) {
        if (!hasLiveCollider(*b) || !hasLiveCollider(*o)) continue;
        notify(*b, *o);
        notify(*o, *b);
    }
}

void Engine::fixedSteps() {
    int steps = 0;
    while (time_.fixedTime + Time::kFixedStep <= time_.time + kTimeEpsilon) {
        time_.fixedTime += Time::kFixedStep;
        if (++steps > kMaxFixedStepsPerFrame) {
            // A very long frame: catch up without simulating every step.
            time_.fixedTime = time_.time;
        }
        physicsStep();
        ++time_.fixedStepCount;
        resumeSequences(WaitKind::FixedStep);
        if (steps > kMaxFixedStepsPerFrame) break;
    }
}

void Engine::frame(const FrameInput& in) {
    // Every write of the frame reaches the store in one transaction at its end.
    PrefsWriteGroup writes(*prefs_);
    if (!scene_) applyPendingLoad();
    if (!scene_) return;

    // 1-2
    ++time_.frameCount;
    input_ = in.input;
    if (!input_.touches.empty()) input_.pointerFromFirstTouch();
    if (input_.keyDown(Key::F11)) toggleFullscreen();
    focus_.beforeFrame(*this, input_);
    time_.unscaledDeltaTime = static_cast<float>(std::max(0.0, in.dt));
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    double dt = std::max(0.0, in.dt);
    time_.unscaledTime += dt;
    time_.time += dt * time_.timeScale;
    if (in.applicationPause) {
        collectBehaviours(scratch_);
        for (Behaviour* b : scratch_)
            if (!b->removed_ && b->enabled && b->owner_->activeInHierarchy()) b->onApplicationPause(*in.applicationPause);
    }

    // 3
    runStarts();
    // 4
    fixedSteps();
    // 5
    // The list is gathered once a pass into a kept vector, so a frame
    // allocates nothing for it; only frame() gathers it.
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
    // 6
    resumeSequences(WaitKind::Seconds);
    // 7
    scene_->forEachActive([&](GameObject& o) {
        if (!o.animation_ && !o.audio_) return;
        // An animation earlier in this pass may have switched this one off.
        if (!o.activeInHierarchy()) return;
        if (o.animation_) o.animation_->advance(o, time_.deltaTime);
        if (o.audio_) o.audio_->advance(time_.unscaledDeltaTime);
    });
    // 8
    overlay_.clear();
    collectBehaviours(scratch_);
    for (Behaviour* b : list)
        if (!b->removed_ && b->enabled && b->owner_->activeInHierarchy()) b->onOverlay(overlay_);
    focus_.drawRing(*this, overlay_);
    if (presenter_) presenter_->present(*this);
    // 9
    processDestroys();
    std::erase_if(pendingStart_, [](Behaviour* b) { return b->removed_; });
    compactSequences();
    if (behavioursRemoved_) {
        behavioursRemoved_ = false;
        for (auto& r : scene_->roots_) r->purgeRemoved();
    }
    applyPendingLoad();
}

}  // namespace eng
