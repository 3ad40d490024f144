#include "screens/SharedUIManager.h"

#include "engine/core/Log.h"
#include "progress/Theme.h"
#include "screens/SceneFade.h"

namespace Korvo::Strakka {

Korvo::PopupOpener* SharedUIManager::Popup() {
    SharedUIManager* self = Instance();
    return self ? self->GetComponent<Korvo::PopupOpener>() : nullptr;
}

Korvo::SceneTransition* SharedUIManager::Scene() {
    SharedUIManager* self = Instance();
    return self ? self->GetComponent<Korvo::SceneTransition>() : nullptr;
}

engine::GameObject* SharedUIManager::OpenRegistered(std::type_index type, const std::string& name) {
    SharedUIManager* self = Instance();
    Korvo::PopupOpener* opener = Popup();
    if (self == nullptr || opener == nullptr) return nullptr;
    const auto found = self->templates_.find(type);
    if (found == self->templates_.end()) {
        engine::Log::Error("SharedUIManager: no popup template is registered for " + name +
                           "; nothing is opened");
        return nullptr;
    }
    return opener->OpenPopupObj(found->second);
}

void SharedUIManager::DiscardClone(engine::GameObject& clone, const std::string& name) {
    engine::Log::Error("SharedUIManager: the template registered for " + name + " builds " +
                       clone.name() + " without a " + name + "; that clone is destroyed");
    engine::Object::Destroy(&clone);
}

void SharedUIManager::ChangeScene(const std::string& name) {
    SceneFade::To(name);
}

void SharedUIManager::Update() {
    auto* fade = GetComponent<Korvo::SceneTransition>();
    if (fade == nullptr) return;
    if (const Theme* theme = SceneFade::SelectedTheme()) fade->color = theme->loadingColor;
}

void SharedUIManager::Awake() {
    MonoSingleton::Awake();
    if (!IsInstance()) return;
    engine::Object::DontDestroyOnLoad(&gameObject());
    if (GetComponent<Korvo::PopupOpener>() == nullptr)
        gameObject().AddComponent<Korvo::PopupOpener>();
    if (GetComponent<Korvo::SceneTransition>() == nullptr)
        gameObject().AddComponent<Korvo::SceneTransition>();
}

}  // namespace Korvo::Strakka
