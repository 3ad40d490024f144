#pragma once
// Builds the screens of the game scene around the board: the gameplay panel (top bar with home,
// title, shop and settings; bottom row with undo, restart, the hint button, the store and the
// timed bonus button), the level-complete panel with its rank board and share button, and the
// screen director that shows them. Call it inside the scene's build, after the board part.
#include "engine/render/SpriteRenderer.h"
#include "framework/SceneContext.h"
#include "monetization/GameServices.h"
#include "scenes/PuzzleSceneBuilder.h"
#include "screens/GamePlayPanel.h"
#include "screens/LevelCompletePanel.h"
#include "screens/RankingBoard.h"
#include "screens/UIManager.h"

namespace engine {
class Engine;
}

namespace Korvo::Strakka {

class GameScreens final {
  public:
    // Reference canvas (1080x1920) heights of the bars the board is centred between.
    static constexpr float TopBarHeight = 220.f;
    // The bottom row's buttons, and below them the room the banner takes when ads are on.
    static constexpr float BottomRowCentre = 330.f;
    static constexpr float BottomRowTop = 430.f;
    // How long the panels take to come in and to go.
    static constexpr float PanelShowSeconds = 0.4f;
    static constexpr float PanelHideSeconds = 0.25f;

    struct Result {
        Game::GamePlayPanel* gamePlayPanel = nullptr;
        Game::LevelCompletePanel* levelCompletePanel = nullptr;
        RankingBoard* rankingBoard = nullptr;
        Game::UIManager* uiManager = nullptr;
    };

    GameScreens() = delete;

    // The board centre's height above the middle of the screen that centres it between the
    // top bar and the bottom row, in world units (7 across a 9:16 view).
    static float BoardCentreY();

    // `hintsFree` wires the hint button to show hints without spending (an author's test play).
    // The screens reach the scene's managers through `context`.
    static Result Build(engine::Engine& e, const PuzzleSceneBuilder::Result& scene,
                        engine::SpriteRenderer* background, const GameServices& services,
                        const SceneContext& context, bool hintsFree);
};

}  // namespace Korvo::Strakka
