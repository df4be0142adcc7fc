#pragma once
// The engine: one scene at a time, the clocks, input, physics queries,
// messages and the platform services (store, random source, device, text
// resources). Everything runs on one thread; nothing here is global, so
// several engines can live side by side in a test.

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/behaviour.hpp"
#include "eng/device.hpp"
#include "eng/focus.hpp"
#include "eng/input.hpp"
#include "eng/object.hpp"
#include "eng/overlay.hpp"
#include "eng/prefs.hpp"
#include "eng/presenter.hpp"
#include "eng/random.hpp"
#include "eng/record_store.hpp"
#include "eng/resources.hpp"
#include "eng/scene.hpp"
#include "eng/speech.hpp"
#include "eng/time.hpp"

namespace eng {

struct RayHit {
    GameObject* object = nullptr;
    float distance = 0;
};

using SceneFactory = std::function<void(Scene&)>;

class Engine {
public:
    explicit Engine(Prefs& prefs);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Services.
    Prefs& prefs() const { return *prefs_; }
    void setPrefs(Prefs& p) { prefs_ = &p; }
    // The game's history (its answers); in memory unless the app sets the
    // store's.
    RecordStore& history() const { return *history_; }
    void setHistory(RecordStore& h) { history_ = &h; }
    // Reads sentences aloud; no voice unless the app sets one.
    Speech& speech() const { return *speech_; }
    void setSpeech(Speech& s) { speech_ = &s; }
    Random& random() { return random_; }
    Device& device() { return device_; }
    const Device& device() const { return device_; }
    Resources& resources() { return resources_; }
    Display& display() { return display_; }
    const Display& display() const { return display_; }
    // Switches between window and fullscreen and remembers the choice.
    void toggleFullscreen();
    KeyboardFocus& keyboardFocus() { return focus_; }
    const KeyboardFocus& keyboardFocus() const { return focus_; }
    const Time& time() const { return time_; }
    const InputState& input() const { return input_; }

    // Typing into a field (a grown-up typing a child's name). While a field
    // takes text, the frame's typed and composed text reach it, and the keys
    // that type characters (Space, the digits, W) are text rather than the
    // game's keys; with no field taking text, typed text goes nowhere. The
    // platform shows its keyboard, input method or text box over
    // `field.area` while textEntry() is set. Starting again moves the field
    // or changes its text.
    void startTextEntry(TextField field) { textEntry_ = std::move(field); }
    void stopTextEntry() { textEntry_.reset(); }
    const std::optional<TextField>& textEntry() const { return textEntry_; }
    float timeScale() const { return time_.timeScale; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float v) { masterVolume_ = v; }

    // Screen and the one orthographic main camera: 10 world units high,
    // centred on x = 0, y = 0, looking along +z from z = -10. A narrower
    // screen sees less width and a wider one more, unless the current scene
    // asks for a minimum visible width (Scene::minVisibleWidth).
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    void setScreenSize(int w, int h);
    // How many of the screen's pixels make one of the page's (CSS) pixels:
    // the browser's devicePixelRatio, or a window's drawable size over its
    // size; 1 where nothing says otherwise. Screens that lay themselves out
    // by how big things look, rather than by pixels, read it.
    float devicePixelRatio() const { return devicePixelRatio_; }
    void setDevicePixelRatio(float r) { devicePixelRatio_ = r > 0 && r < 100 ? r : 1.0f; }
    static constexpr float kCameraHalfHeight = 5.0f;
    static constexpr float kCameraZ = -10.0f;
    Vec3 screenToWorld(Vec2 px) const;
    Vec2 worldToScreen(Vec3 p) const;
    float pixelsPerUnit() const {
        float byHeight = screenH_ / (2 * kCameraHalfHeight);
        float minWidth = scene_ ? scene_->minVisibleWidth : 0.0f;
        if (minWidth <= 0) return byHeight;
        float byWidth = screenW_ / minWidth;
        return byWidth < byHeight ? byWidth : byHeight;
    }
    // The world rectangle the camera shows: (left, bottom) and (right, top).
    Vec2 viewMin() const;
    Vec2 viewMax() const;

    // Ray casts from the camera through a screen point against the enabled
    // colliders of active objects; nearest first.
    std::vector<RayHit> raycastAll(Vec2 px, float maxDistance = std::numeric_limits<float>::infinity()) const;
    GameObject* raycast(Vec2 px, float maxDistance = std::numeric_limits<float>::infinity()) const;

    // Scenes by index. A load asked for during a frame happens at its end.
    void registerScene(int index, SceneFactory factory);
    bool hasScene(int index) const { return factories_.count(index) > 0; }
    void loadScene(int index);
    void reloadScene();
    int sceneIndex() const { return scene_ ? scene_->index() : -1; }
    Scene& scene() { return *scene_; }
    const Scene* currentScene() const { return scene_.get(); }
    // Performs a pending load now (used before the very first frame).
    bool applyPendingLoad();
    bool loadPending() const { return pendingLoad_.has_value(); }
    // How many scenes this engine has built, the current one included: 1
    // while the game is still on the scene it started with.
    int scenesBuilt() const { return scenesBuilt_; }

    // Objects.
    GameObject* find(std::string_view name) const;  // active objects only
    GameObject& instantiate(const GameObject& original, std::optional<Vec3> position = std::nullopt);
    void destroy(GameObject& obj, float delaySeconds = 0);

    // A named message, synchronously. An inactive or missing target gets
    // nothing; a target without an operation of that name ignores it.
    bool send(GameObject* target, std::string_view name, const MessageArg& arg = {});

    // One frame. See the order in frame.cpp.
    void frame(const FrameInput& in);
    void setPresenter(Presenter* p) { presenter_ = p; }
    const std::vector<OverlayDraw>& overlayDraws() const { return overlay_.draws(); }

    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Sequences: used by Behaviour.
    void startSequence(Behaviour& owner, Sequence seq);
    void killSequences(const Behaviour& owner);
    std::size_t runningSequences() const;

    // What objects tell the engine about their behaviours: one woke up and
    // awaits its start() (before its first update), or one was removed and
    // its memory goes at the end of the frame.
    void awaitStart(Behaviour& b) { pendingStart_.push_back(&b); }
    void behaviourRemoved() { behavioursRemoved_ = true; }

private:
    struct SeqEntry;
    void buildScene(int index);
    // The frame's phases, in the order frame() runs them (frame.cpp).
    void takeInput(const InputState& input);
    void advanceClocks(double unscaledDt);
    void passOnApplicationPause(std::optional<bool> change);
    void tellApplicationPause(bool paused);
    void runStarts();
    void fixedSteps();
    void physicsStep();
    void runUpdates();
    void advanceClips();
    void drawOverlay();
    void removeWhatWent();
    void resumeSequences(WaitKind kind);
    void resume(SeqEntry& e);
    void compactSequences();
    void processDestroys();
    void collectBehaviours(std::vector<Behaviour*>& out) const;

    Prefs* prefs_;
    MemoryRecords ownHistory_;
    RecordStore* history_ = &ownHistory_;
    NoSpeech noSpeech_;
    Speech* speech_ = &noSpeech_;
    Random random_;
    Device device_;
    Resources resources_;
    Display display_;
    KeyboardFocus focus_;
    Time time_;
    InputState input_;
    std::optional<TextField> textEntry_;
    float masterVolume_ = 1;
    int screenW_ = 1920, screenH_ = 1080;
    float devicePixelRatio_ = 1.0f;
    bool quit_ = false;

    std::map<int, SceneFactory> factories_;
    std::unique_ptr<Scene> scene_;
    std::optional<int> pendingLoad_;
    int scenesBuilt_ = 0;
    // The last pause (true) or resume the backend told, and whether the scene
    // was built while paused and has not yet heard it.
    bool applicationPaused_ = false;
    bool pauseOwedToScene_ = false;

    std::vector<Behaviour*> pendingStart_;
    std::vector<std::unique_ptr<SeqEntry>> sequences_;
    bool inSequencePass_ = false;
    struct PendingDestroy {
        GameObject* obj;
        double at;
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<std::pair<const GameObject*, const GameObject*>> contacts_;
    Overlay overlay_;
    Presenter* presenter_ = nullptr;
    std::vector<Behaviour*> scratch_;
    bool behavioursRemoved_ = false;  // some behaviour awaits its end-of-frame removal
    // The fixed step's colliders and contacts, kept to spare allocations.
    std::vector<GameObject*> bodies_, others_;
    std::vector<std::pair<const GameObject*, const GameObject*>> touching_;
    std::vector<std::pair<GameObject*, GameObject*>> begun_;
};

}  // namespace eng
