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
#include "screens/SharedUIManager.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {

void SharedScreens::EnsureManagers() {
    if (!engine::FindObjectOfType<SharedUIManager>()) {
        engine::GameObject* go = engine::GameObject::Create("SharedUIManager");
        go->AddComponent<Korvo::PopupOpener>();
        go->AddComponent<SharedUIManager>();
    }
    if (!engine::FindObjectOfType<Korvo::AudioManager>()) {
        engine::GameObject* go = engine::GameObject::Create("AudioManager");
        go->AddComponent<Korvo::AudioManager>()->_sounds = Korvo::AudioManager::DefaultSounds();
    }
}

engine::Button* SharedScreens::AddCanvasWithSettings() {
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("Canvas", 10);
    engine::Button* button =
        Ui::Buttons::Round(&canvas->transform(), "SettingsButton",
                           engine::RectLayout::At({-90.f, -80.f}, {120.f, 120.f}, {1.f, 1.f}),
                           Ui::Icons::Settings, 76.f, Ui::Palette::Glass, Ui::Palette::OnGlass);
    button->onClick += [] { SharedUIManager::SettingPopup(); };
    return button;
}

}  // namespace Korvo::Strakka
