/*
 * Gives a test play its way back to the level editor. AddIfTestPlay builds the button and the
 * component only for an editor launch. The button, Escape and the delayed coroutine after a solve
 * meet in BackToEditor, where _leaving lets only the first of them load the scene.
 */
#include "scenes/EditorReturn.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "progress/GameManager.h"
#include "progress/LevelManager.h"
#include "scenes/LevelEditorScene.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Palette.h"

namespace Korvo::Strakka::Game {

EditorReturn* EditorReturn::AddIfTestPlay() {
    if (MyGame::GameManager::LoadGameDetails().GameType() != GameType::Editor) return nullptr;
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("EditorReturnCanvas", 10);
    engine::Button* home =
        Ui::Buttons::Round(&canvas->transform(), "HomeButton",
                           {{0.f, 1.f}, {0.f, 1.f}, {40.f, -40.f}, {150.f, 150.f}, {0.f, 1.f}},
                           Ui::Icons::Home, 90.f, Ui::Palette::Glass, Ui::Palette::OnGlass);
    auto* back = canvas->gameObject().AddComponent<EditorReturn>();
    engine::Ref<EditorReturn> ref(back);
    // The handler holds a checked reference, so a click that arrives after the component is gone
    // does nothing.
    home->onClick += [ref] {
        if (ref) ref->BackToEditor();
    };
    return back;
}

void EditorReturn::OnEnable() {
    LevelManager::LevelCompleted() += engine::Bind(this, &EditorReturn::OnLevelCompleted);
}

void EditorReturn::OnDisable() {
    // Must mirror the binding made in OnEnable, because the event is reached through a static call
    // and is not owned by this component.
    LevelManager::LevelCompleted() -= engine::Bind(this, &EditorReturn::OnLevelCompleted);
}

void EditorReturn::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) BackToEditor();
}

void EditorReturn::OnLevelCompleted(const ILevel&) {
    StartRoutine(ReturnAfterSolve());
}

engine::Routine EditorReturn::ReturnAfterSolve() {
    co_await engine::WaitForSeconds{delay};
    BackToEditor();
}

void EditorReturn::BackToEditor() {
    if (_leaving) return;
    // If Escape is pressed during the wait after a solve, the coroutine's later call finds this
    // set and returns.
    _leaving = true;
    engine::SceneManager::LoadScene(LevelEditorScene::kName);
}

}  // namespace Korvo::Strakka::Game
