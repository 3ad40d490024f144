/*
 * Opens popups from templates held by one long-lived manager object, and keeps that object ready
 * for use. Each popup accessor names a template field and a component type. Open() takes the
 * template from the current instance, has the PopupOpener on the same object clone it, and returns
 * the wanted component from the clone. Awake() puts the opener and the scene fade in place before
 * the accessors need them, and Update() keeps the fade's colour in step with the theme.
 */
#include "screens/SharedUIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "progress/Theme.h"
#include "screens/SceneFade.h"

namespace Korvo::Strakka {

// The member pointer lets one body serve every accessor: it picks the template field on whichever
// instance is current at the time of the call. The result is also null when the clone's object
// carries no component of type T, even though the clone has then been opened.
template <class T>
T* SharedUIManager::Open(engine::Prefab SharedUIManager::*popup) {
    SharedUIManager* self = Instance();
    Korvo::PopupOpener* opener = Popup();
    if (self == nullptr || opener == nullptr) return nullptr;
    engine::GameObject* clone = opener->OpenPopupObj(self->*popup);
    return clone ? clone->GetComponent<T>() : nullptr;
}

Korvo::PopupOpener* SharedUIManager::Popup() {
    SharedUIManager* self = Instance();
    return self ? self->GetComponent<Korvo::PopupOpener>() : nullptr;
}

ShopPopup* SharedUIManager::ShopPopup() {
    // The type needs its namespace here, because inside the class the bare name finds the method
    // instead.
    return Open<Strakka::ShopPopup>(&SharedUIManager::_shopPopup);
}
StorePopup* SharedUIManager::StorePopup() {
    return Open<Strakka::StorePopup>(&SharedUIManager::_storePopup);
}
SettingPopup* SharedUIManager::SettingPopup() {
    return Open<Strakka::SettingPopup>(&SharedUIManager::_settingPopup);
}
SpecialLevelPopup* SharedUIManager::SpecialLevelPopup() {
    return Open<Strakka::SpecialLevelPopup>(&SharedUIManager::_specialLevelPopup);
}
SpecialCompletedPopup* SharedUIManager::SpecialCompletedPopup() {
    return Open<Strakka::SpecialCompletedPopup>(&SharedUIManager::_specialCompletedPopup);
}
QuitChallengePopup* SharedUIManager::QuitChallengePopup() {
    return Open<Strakka::QuitChallengePopup>(&SharedUIManager::_quitChallengePopup);
}
NoInternetPopup* SharedUIManager::NoInternetPopup() {
    return Open<Strakka::NoInternetPopup>(&SharedUIManager::_noInternetPopup);
}
Korvo::Popup* SharedUIManager::DailyRewardPopup() {
    return Open<Korvo::Popup>(&SharedUIManager::_dailyRewardPopup);
}

Korvo::SceneTransition* SharedUIManager::Scene() {
    SharedUIManager* self = Instance();
    return self ? self->GetComponent<Korvo::SceneTransition>() : nullptr;
}

void SharedUIManager::ChangeScene(const std::string& name) {
    SceneFade::To(name);
}

void SharedUIManager::Update() {
    // Set again each frame, so a theme chosen later reaches the fade without any notification.
    // With no selected theme the last colour stays.
    auto* fade = GetComponent<Korvo::SceneTransition>();
    if (fade == nullptr) return;
    if (const Theme* theme = SceneFade::SelectedTheme()) fade->color = theme->loadingColor;
}

std::function<void(SharedUIManager&)>& SharedUIManager::DefaultTemplates() {
    struct Templates {
        std::function<void(SharedUIManager&)> assign;
    };
    // The local struct is the type under which the engine's services keep this callback.
    return engine::Engine::Current().services().Get<Templates>().assign;
}

void SharedUIManager::AssignDefaultTemplates() {
    if (const auto& assign = DefaultTemplates()) assign(*this);
}

void SharedUIManager::Awake() {
    MonoSingleton::Awake();
    // A duplicate manager stops here, so it neither outlives its scene nor gains an opener or a
    // fade.
    if (!IsInstance()) return;
    engine::Object::DontDestroyOnLoad(&gameObject());
    if (GetComponent<Korvo::PopupOpener>() == nullptr)
        gameObject().AddComponent<Korvo::PopupOpener>();
    if (GetComponent<Korvo::SceneTransition>() == nullptr)
        gameObject().AddComponent<Korvo::SceneTransition>();
    // The settings template stands for the whole set: if it is empty, the callback runs, even when
    // other templates are already filled in.
    if (!_settingPopup) AssignDefaultTemplates();
}

}  // namespace Korvo::Strakka
