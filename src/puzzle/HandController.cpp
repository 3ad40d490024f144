/*
 * Moves the hand with a routine started on each enable. SetPaths and RestAt only replace the
 * positions and index; a running Walk reads them afresh on each pass. Once the index passes the
 * last position the routine ends, and walking again takes a new enable or ResetMove.
 */
#include "puzzle/HandController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Korvo::Strakka {

namespace {
constexpr float kArrivedSqr = 9.9999994e-11f;
}

void HandController::SetPaths(std::span<const engine::Vector3> paths) {
    _index = 1;
    _resting = false;
    _paths.assign(paths.begin(), paths.end());
    if (!_paths.empty()) transform().SetPosition(_paths.front());
}

void HandController::RestAt(engine::Vector3 position) {
    _paths.assign(1, position);
    // With one position, index 1 is already past the end, so Walk stops at once and _resting keeps
    // the object active.
    _index = 1;
    _resting = true;
    transform().SetPosition(position);
}

void HandController::OnEnable() {
    MyBehaviour::OnEnable();
    StartRoutine(Walk());
}

engine::Routine HandController::ResetMove() {
    co_await engine::EndOfFrame{};
    StartRoutine(Walk());
}

engine::Routine HandController::Walk() {
    for (;;) {
        // Past the end also ends the walk: a hand given no positions must not index them.
        if (_index >= static_cast<int>(_paths.size())) {
            if (!_resting) gameObject().SetActive(false);
            co_return;
        }
        const engine::Vector3 target = _paths[static_cast<std::size_t>(_index)];
        const engine::Vector3 here = transform().position();
        const engine::Vector3 delta = target - here;
        const float distance = delta.Magnitude();
        const float step = SPEED * engine::Time::deltaTime();
        // Clamped so a long frame cannot overshoot: a step of 0.1 with 0.4 left covers a quarter
        // of delta.
        transform().SetPosition(
            distance <= step || distance == 0.f ? target : here + delta * (step / distance));
        const engine::Vector3 left = target - transform().position();
        if (left.x * left.x + left.y * left.y + left.z * left.z < kArrivedSqr) {
            transform().SetPosition(target);
            // Advanced before the wait, so a SetPaths during the rest keeps its index of 1.
            ++_index;
            co_await engine::WaitForSeconds{REST_SECONDS};
            co_await engine::NextFrame{};
        } else {
            co_await engine::NextFrame{};
        }
    }
}

}  // namespace Korvo::Strakka
