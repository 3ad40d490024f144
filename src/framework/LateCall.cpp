/*
 * Polls a condition from a routine, then runs the callback and cleans up. Create records in
 * _ownObject whether the host object was made here, which decides how much CompleteAndDestroy
 * removes.
 */
#include "framework/LateCall.h"

#include <utility>

LateCall* LateCall::Create(const engine::Ref<engine::GameObject>& go) {
    if (go) return go->AddComponent<LateCall>();
    LateCall* call = engine::GameObject::Create("LateCall")->AddComponent<LateCall>();
    call->_ownObject = true;
    return call;
}

void LateCall::Call(Condition condition, std::function<void()> onFinished) {
    routine_ = StartRoutine(Wait(std::move(condition), std::move(onFinished)));
}

engine::Routine LateCall::Wait(Condition condition, std::function<void()> onFinished) {
    if (!condition) co_return;
    while (!condition()) co_await engine::NextFrame{};
    CompleteAndDestroy(std::move(onFinished));
}

void LateCall::Cancel() {
    StopRoutine(routine_);
    // Passing null skips the callback but keeps the same cleanup.
    CompleteAndDestroy(nullptr);
}

void LateCall::CompleteAndDestroy(std::function<void()> onFinished) {
    if (onFinished) onFinished();
    // A borrowed object belongs to the caller, so it loses just this component.
    if (_ownObject) {
        engine::Object::Destroy(&gameObject());
    } else {
        engine::Object::Destroy(this);
    }
}
