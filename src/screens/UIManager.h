#pragma once
// The game scene's screen director: the gameplay panel while a level is on the board, and a
// short moment after a solve either the level-complete panel (normal series) or the
// special-completed popup (special series). Marks the game scene as the playing state and
// clears the first-time flag.
#include "core/ILevel.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/MyBehaviour.h"
#include "framework/SceneContext.h"
#include "screens/GamePlayPanel.h"
#include "screens/LevelCompletePanel.h"

namespace Korvo::Strakka::Game {

class LevelManager;

class UIManager final : public Korvo::MyBehaviour {
  public:
    // Scene wiring: the collaborators the scene hands over.
    void SetContext(const SceneContext& context) { context_ = context; }
    static constexpr float ResultDelaySeconds = 0.3f;

    void Wire(GamePlayPanel* gamePlayPanel, LevelCompletePanel* levelCompletePanel) {
        _gamePlayPanel = gamePlayPanel;
        _levelCompletePanel = levelCompletePanel;
    }
    GamePlayPanel* gamePlayPanel() const { return _gamePlayPanel.get(); }
    LevelCompletePanel* levelCompletePanel() const { return _levelCompletePanel.get(); }

    static bool IsFirstTime();
    static void SetIsFirstTime(bool value);
    Game::LevelManager* LevelManager() const;

  protected:
    void Awake() override;
    void Start() override;
    // Only the two handlers: the base's enable and disable hooks do not run here.
    void OnEnable() override;
    void OnDisable() override;

  private:
    SceneContext context_;
    void LevelManagerOnLevelLoaded(const ILevel& level);
    void LevelManagerOnLevelResulted(const ILevel& level);
    engine::Routine ResultSequence();

    engine::Ref<LevelCompletePanel> _levelCompletePanel;
    engine::Ref<GamePlayPanel> _gamePlayPanel;
};

}  // namespace Korvo::Strakka::Game
