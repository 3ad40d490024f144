#pragma once
// The base of everything that lives in a scene: game objects and their components.
//
// Lifecycle contract (the order every component sees; tests/engine/core/LifecycleTest.cpp checks
// it):
//   1. Awake       when the component is added to an object that is active in the hierarchy, or
//                  on the first activation of its object. During a scene or prefab build Awake
//                  waits until the whole hierarchy exists, then runs in creation order.
//   2. OnEnable    right after Awake, and whenever the component or its object becomes enabled
//                  again.
//   3. Start       once, at the beginning of the first frame in which the component is enabled,
//                  before its first Update.
//   Each frame:    main-thread posts run (they still see the previous frame's input); the input
//                  queued since the last frame is taken; Start for new components; Update of
//                  every enabled component in creation order; routines resume (next frame,
//                  seconds, until); LateUpdate; drawing; end-of-frame routines resume; deferred
//                  destruction runs; a requested scene load happens (LoadScene; LoadSceneNow is
//                  refused inside a frame).
//   4. OnDisable   when the component or its object becomes disabled, and before destruction.
//                  Deactivating an object stops the routines its components own.
//   5. OnDestroy   when the object or component is destroyed (deferred with Destroy, at once with
//                  DestroyImmediate). A destroyed object reads as null through every Ref at once.
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit come from the backend.
// A failure thrown inside any of these is caught by the frame loop and logged as an error that
// names the component; the frame goes on.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& name() const = 0;
    std::int64_t GetInstanceID() const { return id_; }
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

    // Destroys at the end of the frame (or after `delay` seconds of game time).
    static void Destroy(Object* object, float delay = 0.f);
    // Destroys now: hooks run and references read null before this returns.
    static void DestroyImmediate(Object* object);
    // Moves the object's whole hierarchy into the scene that survives scene loads.
    static void DontDestroyOnLoad(Object* object);

  protected:
    Object();
    void MarkDead() { life_->alive = false; }

  private:
    friend class Engine;
    std::int64_t id_;
    std::shared_ptr<detail::Life> life_;
    bool destroying_ = false;  // hooks of its destruction are running
};

}  // namespace engine
