#pragma once
// Runs a callback once a condition holds, testing it once per frame, then removes itself (and the
// object it made for itself, if any).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class LateCall final : public engine::Component {
  public:
    using Condition = std::function<bool()>;

    // Attaches to `go` when it is a live object, else to a new object named "LateCall".
    static LateCall* Create(const engine::Ref<engine::GameObject>& go);

    // Tests `condition` now and then once per frame; on the first true result calls
    // CompleteAndDestroy(onFinished). A missing condition ends at once, calling nothing.
    void Call(Condition condition, std::function<void()> onFinished);
    void Cancel();
    void CompleteAndDestroy(std::function<void()> onFinished);

  private:
    engine::Routine Wait(Condition condition, std::function<void()> onFinished);

    bool _ownObject = false;
    engine::RoutineHandle routine_;
};
