#include "screens/StorePopup.h"

#include <string>

#include "monetization/AdsManager.h"
#include "progress/ResourceManager.h"

namespace Korvo::Strakka {

void StorePopup::OnClickFreeHints(int valueReward) {
    AdsManager::ShowReward("FreeHints", [valueReward](bool) {
        ResourceManager::SetHints(ResourceManager::Hints() + valueReward);
    });
}

void StorePopup::Update() {
    if (videoButton) videoButton->SetInteractable(AdsManager::IsVideoAvailable());
    const int hints = ResourceManager::Hints();
    if (hints == shown_ || !balance) return;
    shown_ = hints;
    balance->SetText(hints == 1 ? "You have 1 hint"
                                : "You have " + std::to_string(hints) + " hints");
}

}  // namespace Korvo::Strakka
