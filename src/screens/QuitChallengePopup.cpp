#include "screens/QuitChallengePopup.h"

#include "engine/core/Ref.h"
#include "monetization/AdsManager.h"
#include "progress/ResourceManager.h"
#include "screens/SharedUIManager.h"

namespace Korvo::Strakka {

void QuitChallengePopup::OnClickYes() {
    engine::Ref<QuitChallengePopup> self(this);
    auto toMenu = [self] {
        SharedUIManager::ChangeScene(MENU_SCENE);
        if (self) self->Close();
    };
    // The ads switch alone decides; the capping pause is not consulted here.
    if (ResourceManager::AdsAtive()) {
        AdsManager::ShowInterstitial("QuitLevel", [toMenu](bool) { toMenu(); });
    } else {
        toMenu();
    }
}

void QuitChallengePopup::OnClickNo() {
    Close();
}

}  // namespace Korvo::Strakka
