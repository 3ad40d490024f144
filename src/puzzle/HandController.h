#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "framework/MyBehaviour.h"

namespace Korvo::Strakka {

// The tutorial hand: walks along a list of world positions at 5 units per second, resting
// 0.5 s at each, and hides itself at the end. Activating it starts a walk from where it is.
// Told to rest, it stays still on one position instead, shown until it is given a walk again.
class HandController final : public Korvo::MyBehaviour {
  public:
    static constexpr float SPEED = 5.f;
    static constexpr float REST_SECONDS = 0.5f;

    const std::vector<engine::Vector3>& Paths() const { return _paths; }
    // A fresh walk: the hand jumps to the first position and heads for the second.
    void SetPaths(std::span<const engine::Vector3> paths);
    // The hand stands still at `position` (it keeps pointing there, and nothing about it moves)
    // until the next SetPaths.
    void RestAt(engine::Vector3 position);
    bool Resting() const { return _resting; }
    int Index() const { return _index; }

    engine::Routine ResetMove();

  protected:
    void OnEnable() override;

  private:
    engine::Routine Walk();

    std::vector<engine::Vector3> _paths;
    int _index = 0;
    bool _resting = false;
};

}  // namespace Korvo::Strakka
