/*
 * Runs delays, waits, per-frame calls and stepwise moves as coroutines on this component. The
 * public starters move their arguments into a private coroutine, which ends in FinishAndDestroy,
 * the one place that calls the final callback and may remove the host. Nothing may use the host
 * after that call, so it stands last in each coroutine. MergeSequence needs no host: it only
 * builds a sequence, which can then be given to Routine.
 */
#include "framework/SimpleRoutine.h"

#include <cmath>
#include <utility>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace {

// The signed shortest turn from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference and stays within a full turn, so one correction is
    // enough. From 350 to 10 the difference -340 becomes 20; from 10 to 350 it is 340 and becomes
    // -20. A half turn either way gives 180.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

// Steps straight towards the target by at most maxDelta: from (0, 0, 0) to (3, 4, 0) with maxDelta
// 2 the distance is 5 and the result (1.2, 1.6, 0). The last step returns the target itself, so
// the caller's equality test can end its loop.
engine::Vector3 Towards(engine::Vector3 current, engine::Vector3 target, float maxDelta) {
    const engine::Vector3 d = target - current;
    const float distance = d.Magnitude();
    if (distance <= maxDelta || distance == 0.f) return target;
    return current + d / distance * maxDelta;
}

}  // namespace

// With autoDestruct the returned pointer is good only until the first sequence on the host has
// finished.
SimpleRoutine* SimpleRoutine::Create(const engine::Ref<engine::GameObject>& go, bool autoDestruct) {
    SimpleRoutine* host = nullptr;
    if (go) {
        host = go->AddComponent<SimpleRoutine>();
    } else {
        host = engine::GameObject::Create("SimpleRoutine")->AddComponent<SimpleRoutine>();
        host->_ownObject = true;
    }
    host->AutoDestruct = autoDestruct;
    return host;
}

void SimpleRoutine::FinishAndDestroy(Callback onFinished) {
    // Runs before the removal, so the callback can still use the host. A host that runs several
    // sequences at once needs AutoDestruct off, as the first to finish would remove it.
    if (onFinished) onFinished();
    if (!AutoDestruct) return;
    if (_ownObject) {
        engine::Object::DestroyImmediate(&gameObject());
    } else {
        engine::Object::DestroyImmediate(this);
    }
}

void SimpleRoutine::Routine(engine::Routine sequence, Callback completed) {
    StartRoutine(Run(std::move(sequence), std::move(completed)));
}

engine::Routine SimpleRoutine::Run(engine::Routine sequence, Callback completed) {
    co_await sequence;
    FinishAndDestroy(std::move(completed));
}

engine::Routine SimpleRoutine::MergeSequence(std::vector<engine::Routine> sequences,
                                             Callback completed, float delayBetween) {
    for (engine::Routine& sequence : sequences) {
        co_await sequence;
        if (delayBetween > 0.f) co_await engine::WaitForSeconds{delayBetween};
    }
    if (completed) completed();
}

void SimpleRoutine::Delay(float seconds, Callback onFinished) {
    StartRoutine(RunDelay(seconds, std::move(onFinished)));
}

engine::Routine SimpleRoutine::RunDelay(float seconds, Callback onFinished) {
    co_await engine::WaitForSeconds{seconds};
    FinishAndDestroy(std::move(onFinished));
}

void SimpleRoutine::WaitUntil(Condition condition, Callback onFinished) {
    StartRoutine(RunWaitUntil(std::move(condition), std::move(onFinished)));
}

engine::Routine SimpleRoutine::RunWaitUntil(Condition condition, Callback onFinished) {
    // An empty condition counts as already met.
    if (condition) co_await engine::WaitUntil{std::move(condition)};
    FinishAndDestroy(std::move(onFinished));
}

void SimpleRoutine::EveryFrame(float seconds, Callback action, Callback onFinished) {
    StartRoutine(RunEveryFrame(seconds, std::move(action), std::move(onFinished)));
}

engine::Routine SimpleRoutine::RunEveryFrame(float seconds, Callback action, Callback onFinished) {
    // The action runs before the frame's time is added: for 1 second at 0.25 seconds a frame it is
    // called four times, at 0, 0.25, 0.5 and 0.75. With zero seconds it is not called, but
    // onFinished still is.
    for (float elapsed = 0.f; elapsed < seconds; elapsed += engine::Time::deltaTime()) {
        if (action) action();
        co_await engine::NextFrame{};
    }
    FinishAndDestroy(std::move(onFinished));
}

void SimpleRoutine::Lerp(float seconds, std::function<void(float)> action, Callback onFinished) {
    StartRoutine(RunLerp(seconds, std::move(action), std::move(onFinished)));
}

engine::Routine SimpleRoutine::RunLerp(float seconds, std::function<void(float)> action,
                                       Callback onFinished) {
    float elapsed = 0.f;
    for (;;) {
        // A duration of zero or less goes straight to 1, which avoids the division and still hands
        // the action its final value. For 0.5 seconds at 0.2 a frame, t is 0, 0.4, 0.8 and then 1,
        // clamped from 1.2.
        const float t = seconds > 0.f ? engine::Mathf::Clamp01(elapsed / seconds) : 1.f;
        if (action) action(t);
        if (t >= 1.f) break;
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    FinishAndDestroy(std::move(onFinished));
}

void SimpleRoutine::MoveTowards(float from, float to, float speed, std::function<void(float)> apply,
                                Callback onFinished) {
    StartRoutine(RunTowards(from, to, speed, false, std::move(apply), std::move(onFinished)));
}

void SimpleRoutine::MoveTowardsAngle(float from, float to, float degreesPerSecond,
                                     std::function<void(float)> apply, Callback onFinished) {
    StartRoutine(
        RunTowards(from, to, degreesPerSecond, true, std::move(apply), std::move(onFinished)));
}

void SimpleRoutine::RotateTowards(engine::Ref<engine::GameObject> target, float degrees,
                                  float degreesPerSecond, Callback onFinished) {
    // Without a target the sequence still counts as finished, so the callback comes and the host
    // is cleaned up.
    if (!target) {
        FinishAndDestroy(std::move(onFinished));
        return;
    }
    const float from = target->transform().localRotation();
    MoveTowardsAngle(
        from, degrees, degreesPerSecond,
        [target](float angle) {
            // The target may be destroyed during the turn; the remaining steps then do nothing,
            // and the callback still comes at the end.
            if (target) target->transform().SetLocalRotation(angle);
        },
        std::move(onFinished));
}

engine::Routine SimpleRoutine::RunTowards(float from, float to, float speed, bool angle,
                                          std::function<void(float)> apply, Callback onFinished) {
    // Angles move towards the nearest equivalent of the target and land on the target itself.
    const float goal = angle ? from + DeltaAngle(from, to) : to;
    float current = from;
    // speed has to be positive for this to end. When from already equals the goal, apply is not
    // called and the sequence finishes at once.
    while (current != goal) {
        co_await engine::NextFrame{};
        current = engine::Mathf::MoveTowards(current, goal, speed * engine::Time::deltaTime());
        // From 350 to 10 the goal is 370: at 90 degrees per second and 0.1 seconds a frame, apply
        // gets 359, 368 and then 10, not 370.
        if (apply) apply(current == goal ? to : current);
    }
    FinishAndDestroy(std::move(onFinished));
}

void SimpleRoutine::MoveTowards(engine::Vector3 from, engine::Vector3 to, float speed,
                                std::function<void(engine::Vector3)> apply, Callback onFinished) {
    StartRoutine(RunTowardsVector(from, to, speed, std::move(apply), std::move(onFinished)));
}

engine::Routine SimpleRoutine::RunTowardsVector(engine::Vector3 from, engine::Vector3 to,
                                                float speed,
                                                std::function<void(engine::Vector3)> apply,
                                                Callback onFinished) {
    engine::Vector3 current = from;
    while (!(current == to)) {
        co_await engine::NextFrame{};
        current = Towards(current, to, speed * engine::Time::deltaTime());
        if (apply) apply(current);
    }
    FinishAndDestroy(std::move(onFinished));
}
