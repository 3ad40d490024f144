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

namespace Korvo::Strakka::Game {

EditorReturn* EditorReturn::AddIfTestPlay() {
    if (MyGame::GameManager::LoadGameDetails().GameType() != GameType::Editor) return nullptr;
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("EditorReturnCanvas", 10);
    engine::Button* home = engine::UiBuilder::MakeButton(
        &canvas->transform(), "HomeButton",
        {{0.f, 1.f}, {0.f, 1.f}, {40.f, -40.f}, {150.f, 150.f}, {0.f, 1.f}}, "",
        {1.f, 1.f, 1.f, 0.16f});
    if (auto* face = home->GetComponent<engine::Image>()) {
        face->SetSprite(engine::SpriteLibrary::Get("disc"));
    }
    engine::Text* icon =
        engine::UiBuilder::MakeText(&home->transform(), "Icon", engine::RectLayout::Fill(),
                                    "\xee\xa2\x8a", 90.f,  // U+E88A home
                                    {1.f, 1.f, 1.f, 0.95f});
    icon->SetFont(engine::FontFace::Icons);
    icon->SetWrap(false);
    icon->SetRaycastTarget(false);
    auto* back = canvas->gameObject().AddComponent<EditorReturn>();
    engine::Ref<EditorReturn> ref(back);
    home->onClick += [ref] {
        if (ref) ref->BackToEditor();
    };
    return back;
}

void EditorReturn::OnEnable() {
    LevelManager::LevelCompleted() += engine::Bind(this, &EditorReturn::OnLevelCompleted);
}

void EditorReturn::OnDisable() {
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
    _leaving = true;
    engine::SceneManager::LoadScene(LevelEditorScene::kName);
}

}  // namespace Korvo::Strakka::Game
