/*
 * Gives a scene its popup manager, its audio manager and a canvas with a settings button.
 * EnsureManagers looks for a living instance of each manager before making one, so repeated scene
 * builds reuse them. The button reaches the popups through a static call, not through a stored
 * manager, so EnsureManagers has to have registered them before the first click.
 */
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
#include "screens/DailyRewardPopup.h"
#include "screens/NoInternetPopup.h"
#include "screens/QuitChallengePopup.h"
#include "screens/SettingPopup.h"
#include "screens/SharedUIManager.h"
#include "screens/ShopPopup.h"
#include "screens/SpecialCompletedPopup.h"
#include "screens/SpecialLevelPopup.h"
#include "screens/StorePopup.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {

void SharedScreens::RegisterPopups(SharedUIManager& popups) {
    // Popups are registered by class, and callers open them by the same class, as the settings
    // button does with SettingPopup.
    popups.Register<SettingPopup>(SettingPopup::Template());
    popups.Register<DailyRewardPopup>(DailyRewardPopup::Template());
    popups.Register<NoInternetPopup>(NoInternetPopup::Template());
    popups.Register<QuitChallengePopup>(QuitChallengePopup::Template());
    popups.Register<SpecialLevelPopup>(SpecialLevelPopup::Template());
    popups.Register<SpecialCompletedPopup>(SpecialCompletedPopup::Template());
    popups.Register<StorePopup>(StorePopup::Template());
    popups.Register<ShopPopup>(ShopPopup::Template());
}

SharedUIManager* SharedScreens::EnsureManagers(SceneContext& context) {
    SharedUIManager* popups = SharedUIManager::InstanceIfAny();
    if (!popups) {
        engine::GameObject* go = engine::GameObject::Create("SharedUIManager");
        go->AddComponent<Korvo::PopupOpener>();
        popups = go->AddComponent<SharedUIManager>();
    }
    // Again on every scene build: a manager made by an earlier lookup (the level editor's scene
    // fade asks for one) holds no popups until a game scene registers them.
    RegisterPopups(*popups);

    Korvo::AudioManager* audio = Korvo::AudioManager::InstanceIfAny();
    if (!audio) {
        audio = engine::GameObject::Create("AudioManager")->AddComponent<Korvo::AudioManager>();
        // Only a manager made here gets the default sounds; one that already exists keeps the set
        // it has.
        audio->_sounds = Korvo::AudioManager::DefaultSounds();
    }
    // Set on both paths, so the context names the audio manager whether it was found or just made.
    context.audio = audio;
    return popups;
}

engine::Button* SharedScreens::AddCanvasWithSettings() {
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("Canvas", 10);
    // The offset counts from the top-right corner, anchor {1, 1}, so negative values move the
    // button into the screen.
    engine::Button* button =
        Ui::Buttons::Round(&canvas->transform(), "SettingsButton",
                           engine::RectLayout::At({-90.f, -80.f}, {120.f, 120.f}, {1.f, 1.f}),
                           Ui::Icons::Settings, 76.f, Ui::Palette::Glass, Ui::Palette::OnGlass);
    button->onClick += [] { SharedUIManager::Open<SettingPopup>(); };
    return button;
}

}  // namespace Korvo::Strakka
