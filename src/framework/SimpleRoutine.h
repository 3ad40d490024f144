#pragma once
// A host for timed sequences (routines), with a way to chain several into one. A host attached
// to an existing object removes only itself when done; one that made its own object removes the
// object (when it auto-destructs).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

class SimpleRoutine final : public engine::Component {
  public:
    using Condition = std::function<bool()>;
    using Callback = std::function<void()>;

    // Attaches to `go` when it is a live object, else to a new object named "SimpleRoutine".
    static SimpleRoutine* Create(const engine::Ref<engine::GameObject>& go, bool autoDestruct);

    // Runs `sequence` to its end, then FinishAndDestroy(completed).
    void Routine(engine::Routine sequence, Callback completed);
    // One sequence that runs `sequences` in order, waiting `delayBetween` seconds after each one
    // (the last included) when it is positive, then calls `completed`.
    static engine::Routine MergeSequence(std::vector<engine::Routine> sequences, Callback completed,
                                         float delayBetween);
    // Calls onFinished, then (with AutoDestruct) destroys at once the own object or this host.
    void FinishAndDestroy(Callback onFinished);

    // Shorthands; each ends with FinishAndDestroy(onFinished).
    void Delay(float seconds, Callback onFinished);
    void WaitUntil(Condition condition, Callback onFinished);
    // Calls `action` every frame for `seconds` of game time.
    void EveryFrame(float seconds, Callback action, Callback onFinished);
    // Calls `action` with the normalized time 0..1 every frame over `seconds` (1 on the last).
    void Lerp(float seconds, std::function<void(float)> action, Callback onFinished);
    // Moves a value towards `to` by at most `speed` per second, handing each step to `apply`.
    void MoveTowards(float from, float to, float speed, std::function<void(float)> apply,
                     Callback onFinished);
    // The same for angles in degrees, taking the short way round.
    void MoveTowardsAngle(float from, float to, float degreesPerSecond,
                          std::function<void(float)> apply, Callback onFinished);
    void MoveTowards(engine::Vector3 from, engine::Vector3 to, float speed,
                     std::function<void(engine::Vector3)> apply, Callback onFinished);
    // Turns `target`'s local rotation towards `degrees` by at most `degreesPerSecond`.
    void RotateTowards(engine::Ref<engine::GameObject> target, float degrees,
                       float degreesPerSecond, Callback onFinished);

    bool AutoDestruct = false;

  private:
    engine::Routine Run(engine::Routine sequence, Callback completed);
    engine::Routine RunDelay(float seconds, Callback onFinished);
    engine::Routine RunWaitUntil(Condition condition, Callback onFinished);
    engine::Routine RunEveryFrame(float seconds, Callback action, Callback onFinished);
    engine::Routine RunLerp(float seconds, std::function<void(float)> action, Callback onFinished);
    engine::Routine RunTowards(float from, float to, float speed, bool angle,
                               std::function<void(float)> apply, Callback onFinished);
    engine::Routine RunTowardsVector(engine::Vector3 from, engine::Vector3 to, float speed,
                                     std::function<void(engine::Vector3)> apply,
                                     Callback onFinished);

    bool _ownObject = false;
};
