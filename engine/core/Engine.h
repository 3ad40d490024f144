#pragma once
// The running engine: owns the scenes, the update list, routines, time, input, physics, the
// main-thread dispatcher, the clock and the run's services (EngineServices: registries,
// preferences, resources, audio, toast... and the game's per-run state), and runs one frame per
// Step(). One engine runs at a time; the static facades (Time, Input, SceneManager, Physics2D,
// PlayerPrefs, Resources, Object::Destroy...) reach the current one. Tests make a fresh engine
// per test; nothing of one engine's run is seen by the next.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DrawnState.h"
#include "engine/core/EngineServices.h"
#include "engine/core/Event.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Component;
class GameObject;

// Something that draws the loaded scenes once per frame (the render backend).
class FrameRenderer {
  public:
    virtual ~FrameRenderer() = default;
    virtual void RenderFrame(class Engine& engine) = 0;
};

class Engine final {
  public:
    explicit Engine(std::shared_ptr<Clock> clock = std::make_shared<SystemClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Inline: every static facade and service lookup goes through these, several times a frame.
    static Engine& Current() {
        if (current_ == nullptr) [[unlikely]]
            ThrowNoEngine();
        return *current_;
    }
    static Engine* TryCurrent() { return current_; }
    // Counts engines made in this process (1 for the first).
    std::uint64_t RunId() const { return runId_; }

    // One frame: `dt` seconds of real time have passed since the previous one.
    void Step(double dt);
    std::int64_t FrameCount() const { return time_.frameCount; }

    // Scenes.
    // A builder is handed the engine that builds the scene, so it need not look it up.
    void RegisterScene(const std::string& name, std::function<void(Engine&)> builder);
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool IsSceneRegistered(const std::string& name) const;
    void RequestSceneLoad(const std::string& name);
    // Loads a scene now (start-up, tests). Called from inside a frame (a component callback, a
    // routine, an end-of-frame hook, a scene being built) it throws InvalidOperation saying to use
    // LoadScene, which loads at the end of the frame.
    void LoadSceneNow(const std::string& name);
    Scene& ActiveScene() { return *activeScene_; }
    Scene& PersistentScene() { return persistentScene_; }
    Event<Scene&>& SceneLoaded() { return sceneLoaded_; }
    // Every loaded scene, the surviving one first.
    std::vector<Scene*> LoadedScenes();

    // Objects.
    GameObject* CreateObject(std::string name, class Transform* parent);
    void Destroy(Object* object, double delay);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);
    // While a build scope is open, Awake/OnEnable wait until the whole hierarchy exists.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Application callbacks, from the backend.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    // False while the engine tears its scenes down (lookups must not create objects then).
    bool IsPlaying() const { return !tearingDown_; }
    bool QuitRequested() const { return quitRequested_; }

    // Services.
    EngineServices& services() { return services_; }
    TimeState& time() { return time_; }
    Clock& clock() { return *clock_; }
    void SetClock(std::shared_ptr<Clock> clock);
    InputState& input() { return input_; }
    PhysicsWorld& physics() { return physics_; }
    RoutineScheduler& routines() { return routines_; }
    MainThreadDispatcher& dispatcher() { return dispatcher_; }
    void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    // The view's width / height that a scene asks the window to keep by letterboxing; 0 means
    // the whole window (a desktop tool). A negative value leaves the platform's own choice.
    float preferredAspect() const { return preferredAspect_; }
    void SetPreferredAspect(float aspect) { preferredAspect_ = aspect; }
    float dpi() const { return dpi_; }
    void SetDpi(float dpi) { DrawnState::Set(dpi_, dpi); }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool vsync() const { return vsync_; }
    void SetVSync(bool on) { vsync_ = on; }
    // Hooks run at the end of every frame after end-of-frame routines (frame pacing, capture).
    Event<>& EndOfFrame() { return endOfFrame_; }
    // Changes whenever the shape of the scenes changes: an object made, destroyed, moved to
    // another parent or place among its siblings, (de)activated; a component added, removed,
    // enabled or disabled. What is derived from that shape alone (the list of renderers, a
    // layout's children) can be kept while it stays the same.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void StructureChanged() { ++structureVersion_; }

    // Calls a component hook, catching and logging a failure with the component's name.
    template <class F>
    void Guarded(Component* component, const char* hook, F&& f);
    void ReportFailure(const Component* component, const char* hook, const char* what);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component* component);
    void Unregister(Component* component);
    void AwakeAndEnable(Component* component);
    void Activate(GameObject& object);    // subtree became active in hierarchy
    void Deactivate(GameObject& object);  // subtree became inactive in hierarchy
    void RefreshActive(GameObject& object, bool parentActive);
    void DisableComponent(Component* component);
    void EnableComponent(Component* component);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void MarkTreeDead(GameObject& object);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void FlushDestroyQueue();
    void ClearScene(Scene& scene);
    void RunStartPass();
    void CollectGraveyard();
    void DoAwake(Component* component);
    void ForgetQueued(Component* component);
    void CompactComponents();
    // Marks a component in the frame's lists as called or not, from its started and enabled state.
    void Ready(const Component* c);

    template <class T>
    void Collect(GameObject& go, bool includeInactive, std::vector<T*>& out, bool firstOnly);

    [[noreturn]] static void ThrowNoEngine();

    static Engine* current_;
    static std::uint64_t runCounter_;
    std::uint64_t runId_;

    // First, so that it outlives everything else the engine owns; emptied explicitly at teardown,
    // after the scenes are gone and while this engine is still the current one.
    EngineServices services_;
    std::shared_ptr<Clock> clock_;
    TimeState time_;
    InputState input_;
    PhysicsWorld physics_;
    RoutineScheduler routines_;
    MainThreadDispatcher dispatcher_;
    Scene persistentScene_{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> activeScene_;
    std::map<std::string, std::function<void(Engine&)>> sceneBuilders_;
    std::string pendingScene_;
    Event<Scene&> sceneLoaded_;
    Event<> endOfFrame_;
    FrameRenderer* renderer_ = nullptr;

    // A list of components in creation order, null where one went, compacted now and then.
    // `ready` marks the ones started and enabled, the only ones a frame calls: most of a menu's
    // components sit on hidden panels, and the frame skips them without reading them.
    struct ComponentList {
        std::vector<Component*> items;
        std::vector<std::uint8_t> ready;
        std::size_t holes = 0;
        void Add(Component* c, std::size_t& slot);
        void Remove(Component* c, std::size_t slot);
        void SetReady(const Component* c, std::size_t slot, bool on) {
            if (slot < items.size() && items[slot] == c) ready[slot] = on ? 1 : 0;
        }
        // The first ready slot from `from` on; items.size() when none. In a busy list the next
        // slot is mostly ready: it is looked at before the rest is scanned.
        std::size_t NextReady(std::size_t from) const {
            if (from < ready.size() && ready[from]) return from;
            return ScanReady(from);
        }
        std::size_t ScanReady(std::size_t from) const;
        template <class SlotOf>
        void Compact(SlotOf slotOf);
    };
    std::vector<Component*> components_;  // creation order; null where destroyed
    std::size_t holes_ = 0;
    // The components whose type has its own Update / LateUpdate: the frame walks only these
    // (one found to have none leaves its list the first time it is called).
    ComponentList updaters_;
    ComponentList lateUpdaters_;
    std::uint64_t structureVersion_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<Component*> awakeQueue_;
    int buildDepth_ = 0;
    struct PendingDestroy {
        Ref<Object> target;
        double at;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    int callDepth_ = 0;
    bool inFrame_ = false;  // from the start of Step until its requested scene load

    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    float preferredAspect_ = -1.f;
    float dpi_ = 160.f;
    int targetFrameRate_ = -1;
    bool vsync_ = true;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

// Finds the first live component of type T in the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/EngineInline.h"
