// The engine's services, scene loading and named messages. The frame is in
// frame.cpp, the camera in camera.cpp, collisions and ray casts in
// physics.cpp, sequences in sequences.cpp, copies and destruction of objects
// in object_lifetime.cpp.

#include "eng/engine.hpp"

#include "engine_parts.hpp"
#include "eng/log.hpp"

namespace eng {

Engine::Engine(Prefs& prefs) : prefs_(&prefs) {}

Engine::~Engine() {
    sequences_.clear();
    scene_.reset();
}

void Engine::toggleFullscreen() {
    display_.fullscreen = !display_.fullscreen;
    prefs_->setInt(Display::kFullscreenKey, display_.fullscreen ? 1 : 0);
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
    textEntry_.reset();  // nothing types into the old scene's field
    scene_ = std::make_unique<Scene>(*this, index);
    ++scenesBuilt_;
    // Built while the application is paused: it is told so in its first frame.
    pauseOwedToScene_ = applicationPaused_;
    factories_.at(index)(*scene_);
    scene_->live_ = true;
    for (std::size_t i = 0; i < scene_->roots_.size(); ++i) {
        GameObject* r = scene_->roots_[i].get();
        if (r->active_) r->wake();
    }
}

GameObject* Engine::find(std::string_view name) const { return scene_ ? scene_->findActive(name) : nullptr; }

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

}  // namespace eng
