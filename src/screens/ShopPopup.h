#pragma once
// The shop's card: a title and a close button around the content area the shop fills ("Content").
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "screens/Popup.h"

namespace Korvo::Strakka {

class ShopPopup final : public Korvo::Popup {
  public:
    // The template the popup is cloned from: its card and the buttons bound to its handlers.
    static engine::Prefab Template();

    void OnClickClose() { Close(); }

    // Where the shop's tabs and tiles go.
    engine::Ref<engine::GameObject> content;
};

}  // namespace Korvo::Strakka
