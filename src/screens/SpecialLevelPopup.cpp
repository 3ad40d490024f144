#include "screens/SpecialLevelPopup.h"

#include <string>

#include "engine/core/Ref.h"
#include "monetization/AdsManager.h"
#include "progress/LevelManager.h"
#include "progress/ResourceManager.h"
#include "screens/ScreenHooks.h"

namespace Korvo::Strakka {

void SpecialLevelPopup::PlaySpecialLevel() {
    const int special = ResourceManager::LevelSpecialNo();
    engine::Ref<SpecialLevelPopup> self(this);
    AdsManager::ShowReward("PlaySpecialLevel_" + std::to_string(special), [self, special](bool) {
        if (auto* levels = Game::LevelManager::Instance())
            levels->LoadLevel("Special", special + 1, "");
        if (self) self->Close();
    });
}

void SpecialLevelPopup::Update() {
    if (playButton) playButton->SetInteractable(AdsManager::IsVideoAvailable());
}

void SpecialLevelPopup::NextLevel() {
    engine::Ref<SpecialLevelPopup> self(this);
    auto next = [self] {
        // The normal level after the highest solved; past the last one, the endless series.
        ScreenHooks::LoadNextNormalLevel();
        if (self) self->Close();
    };
    // Only the capping pause spares the player the interstitial here (the ads switch is not
    // looked at); with no interstitial to show, the ads manager goes on at once.
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsCapping()) {
        next();
    } else {
        AdsManager::ShowInterstitial("NextLevel", [next](bool) { next(); });
    }
}

}  // namespace Korvo::Strakka
