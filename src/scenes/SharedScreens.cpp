#include "scenes/SharedScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "framework/AudioManager.h"
#include "framework/SceneContext.h"
#include "screens/SharedUIManager.h"

namespace Korvo::Strakka {

SharedUIManager* SharedScreens::EnsureManagers(SceneContext& context) {
    SharedUIManager* popups = SharedUIManager::InstanceIfAny();
    if (!popups) {
        engine::GameObject* go = engine::GameObject::Create("SharedUIManager");
        go->AddComponent<Korvo::PopupOpener>();
        popups = go->AddComponent<SharedUIManager>();
    }

    Korvo::AudioManager* audio = Korvo::AudioManager::InstanceIfAny();
    if (!audio) {
        audio = engine::GameObject::Create("AudioManager")->AddComponent<Korvo::AudioManager>();
        audio->_sounds = Korvo::AudioManager::DefaultSounds();
    }
    context.audio = audio;
    return popups;
}

engine::Button* SharedScreens::AddCanvasWithSettings() {
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("Canvas", 10);
    engine::Button* button = engine::UiBuilder::MakeButton(
        &canvas->transform(), "SettingsButton",
        engine::RectLayout::At({-90.f, -80.f}, {120.f, 120.f}, {1.f, 1.f}), "",
        {1.f, 1.f, 1.f, 0.16f});
    if (auto* face = button->GetComponent<engine::Image>())
        face->SetSprite(engine::SpriteLibrary::Get("disc"));
    engine::Text* icon =
        engine::UiBuilder::MakeText(&button->transform(), "Icon", engine::RectLayout::Fill(),
                                    "\xee\xa2\xb8", 76.f,  // U+E8B8 settings
                                    {1.f, 1.f, 1.f, 0.92f});
    icon->SetFont(engine::FontFace::Icons);
    icon->SetWrap(false);
    icon->SetRaycastTarget(false);
    button->onClick += [] {
        Korvo::AudioManager::PlaySound("Click");
        SharedUIManager::SettingPopup();
    };
    return button;
}

}  // namespace Korvo::Strakka
