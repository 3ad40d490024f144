#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// A behaviour attached to a game object. Override the hooks you need; the engine calls them in
// the order written at the top of Object.h.
class Component : public Object {
  public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy (and not destroyed).
    bool isActiveAndEnabled() const { return enabledCalled_ && IsAlive(); }

    template <class T>
    T* GetComponent() const;

    // The full type name with dots ("Korvo.AudioManager"), as the game's messages print it.
    std::string TypeName() const;

    // Starts a routine owned by this component. Refused with a warning when the object is
    // inactive (the routine would never run).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks mark the component as having none, so the frame stops calling them.
    virtual void Update() { hasUpdate_ = false; }
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;

    GameObject* owner_ = nullptr;
    std::size_t slot_ = 0;        // index in the engine's list of components
    std::size_t updateSlot_ = 0;  // ... in its list of those with an Update
    std::size_t lateSlot_ = 0;    // ... in its list of those with a LateUpdate
    int routineCount_ = 0;        // routines owned, so deactivation skips the scan when zero
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    bool hasUpdate_ = true;      // until the base Update runs: the type has no Update of its own
    bool hasLateUpdate_ = true;  // the same for LateUpdate
};

}  // namespace engine

// GameObject completes the picture (Component::GetComponent is defined there).
#include "engine/core/GameObject.h"
