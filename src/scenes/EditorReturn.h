#pragma once
// A test play from the level editor: the game scene gets a home button in its corner, and the
// home button, Escape or solving the level goes back to the editor, which reopens the same
// group and number (the launch request still names them).
#include "core/ILevel.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}

namespace Korvo::Strakka::Game {

class EditorReturn final : public engine::Component {
  public:
    // Seconds between the solve and the return: long enough to see the completion burst.
    float delay = 1.2f;

    // Adds the home button and this component to the game scene when the launch request is a
    // test play of the editor; does nothing otherwise. Call inside the scene's build.
    static EditorReturn* AddIfTestPlay();

    void BackToEditor();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnLevelCompleted(const ILevel& level);
    engine::Routine ReturnAfterSolve();

    bool _leaving = false;
};

}  // namespace Korvo::Strakka::Game
