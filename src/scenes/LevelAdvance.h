#pragma once
// Moves a solved level on to the next level of its series after a short pause, so the game plays
// level after level. The level-complete panel and the special-level offer take this step over
// once they exist; the scene then stops adding this component.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "puzzle/ILevel.h"

namespace Korvo::Strakka::Game {

class LevelAdvance final : public engine::Component {
  public:
    // Seconds between the solve and the next level: long enough to see the completion burst.
    float delay = 1.2f;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnLevelCompleted(const ILevel& level);
    engine::Routine Advance(int solved);
};

}  // namespace Korvo::Strakka::Game
