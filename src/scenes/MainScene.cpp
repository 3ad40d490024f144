#include "scenes/MainScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/UiBuilder.h"
#include "monetization/FirebaseManager.h"
#include "progress/GameManager.h"
#include "progress/LevelManager.h"
#include "progress/ProgressAssets.h"
#include "progress/ResourceManager.h"
#include "puzzle/BoardCursor.h"
#include "puzzle/GameBoard.h"
#include "scenes/EditorReturn.h"
#include "scenes/GameScreens.h"
#include "scenes/GameSetup.h"
#include "scenes/PuzzleTemplates.h"
#include "scenes/ServiceWiring.h"
#include "scenes/SharedScreens.h"
#include "scenes/SurvivingManagers.h"
#include "screens/SharedUIManager.h"
#include "shop/ThemeBackground.h"
#include "shop/ThemeColors.h"

namespace Korvo::Strakka {
namespace {

// The selected theme's background behind everything, sized to cover any screen. Its
// ThemeBackground is the scene's one reader of the theme, so a theme picked in the shop shows on
// the next frame whether or not the gameplay panel is up; the panel only sets the special tint.
engine::SpriteRenderer* AddBackground(engine::Camera* camera) {
    const auto* shop = ResourceManager::ShopItemScriptObject();
    const Theme* theme = shop ? shop->Theme() : nullptr;
    if (camera == nullptr) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("Background");
    const engine::Vector3 at = camera->transform().position();
    go->transform().SetPosition({at.x, at.y, 0.f});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    if (theme && theme->background) renderer->SetSprite(theme->background);
    // Wide enough for a window far wider than the 9:16 view: its side bars show the gradient.
    renderer->SetDrawSize(engine::Vector2{48.f, 24.f});
    renderer->SetSortingOrder(-1000);
    go->AddComponent<ThemeBackground>();
    return renderer;
}

// The board takes the selected line's colour, shaded where the theme asks for it to read on
// the background, and the theme's figure colour; the pen shows the selected pen's image.
void WireCosmetics(const PuzzleSceneBuilder::Result& scene) {
    scene.board->SetLineColorSource([]() -> std::optional<engine::Color> {
        const auto* shop = ResourceManager::ShopItemScriptObject();
        const Line* line = shop ? shop->Line() : nullptr;
        if (line == nullptr) return std::nullopt;
        const Theme* theme = shop->Theme();
        return theme ? ThemeColors::ShadeLine(*theme, line->lineColor) : line->lineColor;
    });
    scene.board->SetFigureColorSource([]() -> std::optional<engine::Color> {
        const Theme* theme = ThemeColors::Current();
        if (theme == nullptr) return std::nullopt;
        return theme->figureColor;
    });
    if (scene.pen) {
        scene.pen->SetIconSource([]() -> engine::SpritePtr {
            const auto* shop = ResourceManager::ShopItemScriptObject();
            const Pen* pen = shop ? shop->Pen() : nullptr;
            return pen ? pen->penIcon() : nullptr;
        });
    }
}

// The level manager's hold on the board: the board's own operations, through a reference that
// reads as gone once the board is destroyed.
Game::LevelBoard BoardFor(GameBoard* gameBoard) {
    engine::Ref<GameBoard> board(gameBoard);
    Game::LevelBoard port;
    port.load = [board](const ILevel& level, const Game::LevelBoard::Look& look) {
        if (!board) return false;
        board->ResetBoard();
        board->SetPieceIcon(look.pieceIcon);
        if (look.lineColor) {
            board->SetLineColor(*look.lineColor);
            board->SetPieceColor(*look.lineColor);
        }
        board->Setup(level);
        return true;
    };
    port.usedHint = [board] { return board && board->UsedHint(); };
    port.usedUndo = [board] { return board && board->UsedUndo(); };
    port.resulted = [board]() -> engine::Event<>* {
        return board ? &board->GameResulted : nullptr;
    };
    return port;
}

// The hint badge shows the stored balance; the gameplay panel spends it. An author's test play
// from the editor is not the player's game: its hints cost nothing.
bool WireHints(const PuzzleSceneBuilder::Result& scene) {
    const bool free = MyGame::GameManager::LoadGameDetails().GameType() == GameType::Editor;
    PuzzleSceneBuilder::WireHints(
        scene, [] { return ResourceManager::Hints(); },
        free ? std::function<bool()>([] { return true; }) : std::function<bool()>());
    return free;
}

}  // namespace

void MainScene::Register(GameServices services) {
    engine::SceneManager::Register(
        kName, [services = std::move(services)](engine::Engine& e) { Build(e, services); });
}

PuzzleSceneBuilder::Result MainScene::Build(engine::Engine& e, const GameServices& services) {
    GameSetup::EnsureTold();
    SurvivingManagers::Made made = SurvivingManagers::Ensure(e, services);
    SceneContext& context = made.context;
    MyGame::GameManager::SetGameState(MyGame::GameState::Playing);

    PuzzleSceneBuilder::Options options;
    options.boardCenterY = GameScreens::BoardCentreY();
    options.audio = context.audio;
    PuzzleSceneBuilder::Result scene = PuzzleSceneBuilder::Build(e, options);
    WireCosmetics(scene);
    const bool hintsFree = WireHints(scene);
    e.BeginBuild();
    engine::SpriteRenderer* background = AddBackground(scene.camera);
    // The background, the cells and the faint figure (all below the stroke's lines) change
    // rarely: the device keeps them as one picture while the finger draws over them.
    scene.camera->SetCachedLayerBelow(PuzzleTemplates::LINE_ORDER);
    engine::GameObject* go = engine::GameObject::Create("LevelManager");
    auto* levels = go->AddComponent<Game::LevelManager>();
    levels->SetBoard(BoardFor(scene.board));
    levels->SetAnalytics(context.analytics.get());
    context.levels = levels;
    // The scene's "Canvas" the popups open under (the settings button is on the top bar).
    engine::UiBuilder::MakeCanvas("Canvas", 10);
    Game::EditorReturn::AddIfTestPlay();
    // The keys: a focus ring over the buttons and popups, and a cursor on the board.
    auto* focus = scene.eventSystem->gameObject().AddComponent<engine::KeyboardFocus>();
    engine::GameObject::Create("BoardCursor")
        ->AddComponent<BoardCursor>()
        ->Wire(scene.board, focus);
    e.EndBuild();
    GameScreens::Build(e, scene, background, services, context, hintsFree);
    ServiceWiring::AddSceneManagers(e, services, context);
    made.popups->SetSceneContext(context);
    return scene;
}

}  // namespace Korvo::Strakka
