/*
 * The public calls share the private Open, and with it the empty-template check, the parenting and
 * the call to the clone's Popup. The overloads that take a template also update popupCpn, while
 * opening popupTemplate leaves that field as it was. An empty template is logged and yields null.
 */
#include "screens/PopupOpener.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Korvo {

void PopupOpener::OpenPopup() {
    Open(popupTemplate);
}

engine::GameObject* PopupOpener::OpenPopupObj() {
    return Open(popupTemplate);
}

void PopupOpener::OpenPopup(const engine::Prefab& popup) {
    OpenPopupObj(popup);
}

engine::GameObject* PopupOpener::OpenPopupObj(const engine::Prefab& popup) {
    engine::GameObject* clone = Open(popup);
    // A failed open, or a clone without a Popup, clears popupCpn instead of leaving the previous
    // popup in it.
    popupCpn = clone ? clone->GetComponent<Popup>() : nullptr;
    return clone;
}

engine::GameObject* PopupOpener::Open(const engine::Prefab& popup) {
    if (!popup) {
        engine::Log::Error("PopupOpener: the popup to open has no template; nothing is opened");
        return nullptr;
    }
    engine::GameObject* clone = engine::Instantiate(popup);
    clone->SetActive(true);
    clone->transform().SetLocalScale({0.f, 0.f, 0.f});
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas")) {
        clone->transform().SetParent(&canvas->transform(), false);
    } else {
        engine::Log::Error("PopupOpener: no scene object named \"Canvas\" to open " +
                           clone->name() + " under; it opens at the top of the scene");
    }
    if (auto* component = clone->GetComponent<Popup>()) component->Open();
    return clone;
}

}  // namespace Korvo
