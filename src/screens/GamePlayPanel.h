#pragma once
// The screen around the board while a level is played: the title, the hint, undo and restart
// buttons, home, store, shop and settings, and a bonus button that shows up for a while each
// level and pays hints for a rewarded ad. The only place hints are spent, and where undo and
// restart go through an interstitial when one is ready.
#include <string>

#include "core/ILevel.h"
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/SceneContext.h"
#include "framework/ShowHidable.h"
#include "puzzle/GameBoard.h"

namespace Korvo::Strakka::Game {

class LevelManager;

class GamePlayPanel final : public ShowHidable {
  public:
    // Scene wiring: the collaborators the scene hands over.
    void SetContext(const SceneContext& context) { context_ = context; }
    static constexpr float BonusDelaySeconds = 20.f;
    static constexpr float BonusShownSeconds = 20.f;
    static constexpr engine::Color SpecialTint{0.78f, 0.62f, 1.f, 1.f};
    static constexpr engine::Color SpecialTitle{1.f, 0.84f, 0.35f, 1.f};
    static constexpr engine::Color NormalTitle{1.f, 1.f, 1.f, 0.95f};

    // Scene wiring.
    void Wire(engine::Button* undo, engine::Button* restart, engine::Animation* bonusAd,
              engine::Text* title);
    // The world sprite behind the board (the canvas draws over the world, so the panel's
    // backdrop lives there). Its own ThemeBackground keeps the theme's picture on it; the panel
    // only tints it for a special level.
    void SetBackground(engine::SpriteRenderer* background) { _background = background; }

    // Shown beside the title while a special level is played.
    void SetSpecialMark(engine::GameObject* mark) { _specialMark = mark; }

    ::GameBoard* Board() const { return _board.get(); }
    // Set once; none, or the board already held, is a wiring mistake.
    void SetBoard(::GameBoard* board);
    bool DisableButtons() const { return _disableButtons; }
    void SetDisableButtons(bool value) { _disableButtons = value; }
    Game::LevelManager* LevelManager() const;

    void OnClickHint();
    void OnClickUndo();
    void OnClickRestart();
    void OnClickBonusAd();
    void OnClickHome();
    void OnClickStore();
    void OnClickShop();
    void OnClickSettings();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    SceneContext context_;
    void LevelManagerOnLevelLoaded(const ILevel& level);
    void LevelManagerOnLevelCompleted(const ILevel& level);
    engine::Routine BonusTimer();
    static void SetInteractable(engine::Button* button, bool on);
    engine::Routine StartSequence();
    // "Undo_Normal_12": the action, the series and the level on the board.
    std::string Placement(const char* action) const;

    engine::Ref<engine::Button> _undoBtn;
    engine::Ref<engine::Button> _restartBtn;
    engine::Ref<engine::Animation> _bonusAdBtn;
    engine::Ref<engine::Text> _lvlTxt;
    // The title's own size, and the letters that fit at it.
    float _titleSize = 0.f;
    static constexpr int kTitleLetters = 10;
    engine::Ref<engine::SpriteRenderer> _background;
    engine::Ref<::GameBoard> _board;
    bool _disableButtons = false;
    bool _special = false;
    engine::Ref<engine::GameObject> _specialMark;
    std::vector<engine::RoutineHandle> _bonusTimers;
};

}  // namespace Korvo::Strakka::Game
