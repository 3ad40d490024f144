#pragma once
// Clones popup templates: the clone is activated at zero scale under the scene's "Canvas" (its
// "Open" animation grows it) and opened.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "screens/Popup.h"

namespace Korvo {

class PopupOpener final : public engine::Component {
  public:
    // Open popupTemplate.
    void OpenPopup();
    engine::GameObject* OpenPopupObj();
    // Open `popup` and keep the clone's popup component in popupCpn.
    void OpenPopup(const engine::Prefab& popup);
    // The clone, or null when the template is empty.
    engine::GameObject* OpenPopupObj(const engine::Prefab& popup);

    engine::Prefab popupTemplate;
    engine::Ref<Popup> popupCpn;

  private:
    engine::GameObject* Open(const engine::Prefab& popup);
};

}  // namespace Korvo
