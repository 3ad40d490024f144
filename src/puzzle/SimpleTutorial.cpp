/*
 * Wraps an action, or a whole list of steps, as one tutorial step that completes through a
 * callback. A sequence runs as a routine on its runner, each step awaited before the next begins.
 */
#include "puzzle/SimpleTutorial.h"

#include "engine/core/Component.h"
#include "engine/core/InvalidOperation.h"

namespace {
engine::Routine RunSequence(std::vector<Tutorial*> tutorials, float timeDifference,
                            std::function<void()> done) {
    for (Tutorial* tutorial : tutorials) {
        co_await tutorial->AsExecuteEnumerator();
        if (timeDifference > 0.f) co_await engine::WaitForSeconds{timeDifference};
    }
    // Reached after the last step and its wait; an empty list gets here directly.
    done();
}
}  // namespace

void SimpleTutorial::Execute() {
    if (!_action) throw engine::InvalidOperation("SimpleTutorial: no action to execute");
    // The callback holds this, so the step must stay alive until the action calls it.
    _action([this] { Complete(); });
}

std::unique_ptr<SimpleTutorial> SimpleTutorial::Create(std::vector<Tutorial*> tutorials,
                                                       float timeDifference,
                                                       engine::Component& runner) {
    engine::Component* owner = &runner;
    return std::make_unique<SimpleTutorial>(
        [tutorials = std::move(tutorials), timeDifference, owner](std::function<void()> done) {
            owner->StartRoutine(RunSequence(tutorials, timeDifference, std::move(done)));
        });
}
