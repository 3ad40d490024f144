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
    engine::Ref<Game::LevelManager> manager = context_.levels;
    AdsManager::ShowReward("PlaySpecialLevel_" + std::to_string(special),
                           [self, manager, special](bool) {
                               if (auto* levels = manager.get())
                                   levels->LoadLevel("Special", special + 1, "");
                               if (self) self->Close();
                           });
}

void SpecialLevelPopup::Update() {
    if (playButton) playButton->SetInteractable(AdsManager::IsVideoAvailable());
}

void SpecialLevelPopup::NextLevel() {
    engine::Ref<SpecialLevelPopup> self(this);
    auto next = [self, levels = context_.levels] {
        // The normal level after the highest solved; past the last one, the endless series.
        ScreenHooks::LoadNextNormalLevel(levels.get());
        if (self) self->Close();
    };
    // Only the capping pause spares the player the interstitial here (the ads switch is not
    // looked at); with no interstitial to show, the ads manager goes on at once.
    AdsManager* ads = context_.ads.get();
    if (ads && ads->IsCapping()) {
        next();
    } else {
        AdsManager::ShowInterstitial("NextLevel", [next](bool) { next(); });
    }
}

}  // namespace Korvo::Strakka
