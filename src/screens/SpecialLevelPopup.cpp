/*
 * Offers a special level in exchange for a rewarded ad, or a way on to the next normal level. Both
 * buttons pass through AdsManager, except that a skip during the capping pause goes straight on.
 * The level load and the closing of the popup happen in the ad's callback, so what it needs is
 * captured beforehand. The scene has to hand over its level manager and ads manager through
 * SetContext() for these routes to work with them.
 */
#include "screens/SpecialLevelPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "monetization/AdsManager.h"
#include "progress/LevelManager.h"
#include "progress/ResourceManager.h"
#include "screens/PopupCard.h"
#include "screens/ScreenHooks.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {

void SpecialLevelPopup::PlaySpecialLevel() {
    // Read once at the click, so the ad's name and the level loaded afterwards rest on the same
    // number. With 3, the ad is "PlaySpecialLevel_3" and the level loaded is "Special" 4.
    const int special = ResourceManager::LevelSpecialNo();
    engine::Ref<SpecialLevelPopup> self(this);
    engine::Ref<Game::LevelManager> manager = context_.levels;
    AdsManager::ShowReward("PlaySpecialLevel_" + std::to_string(special),
                           [self, manager, special](bool) {
                               // Popup and level manager are tested separately, since either may
                               // be gone by the time the ad calls back.
                               if (auto* levels = manager.get())
                                   levels->LoadLevel("Special", special + 1, "");
                               if (self) self->Close();
                           });
}

void SpecialLevelPopup::Update() {
    // Availability can change while the popup is open, so it is asked for each frame.
    if (playButton) playButton->SetInteractable(AdsManager::IsVideoAvailable());
}

void SpecialLevelPopup::NextLevel() {
    engine::Ref<SpecialLevelPopup> self(this);
    // Both routes below share this step. It holds Refs of its own, so a copy can wait inside the
    // ad's callback without touching `this`.
    auto next = [self, levels = context_.levels] {
        // The normal level after the highest solved; past the last one, the endless series.
        ScreenHooks::LoadNextNormalLevel(levels.get());
        if (self) self->Close();
    };
    // Only the capping pause spares the player the interstitial here (the ads switch is not
    // looked at); with no interstitial to show, the ads manager goes on at once.
    AdsManager* ads = context_.ads.get();
    // Without an ads manager in the context the pause can't be checked, and the interstitial route
    // is taken.
    if (ads && ads->IsCapping()) {
        next();
    } else {
        AdsManager::ShowInterstitial("NextLevel", [next](bool) { next(); });
    }
}

engine::Prefab SpecialLevelPopup::Template() {
    return engine::Prefab([](engine::Transform* parent) {
        SpecialLevelPopup* popup = nullptr;
        PopupCard c = PopupCard::Make(
            parent, "SpecialLevelPopup", 680.f, Ui::Icons::Star, Ui::Palette::Purple,
            "Special level", "A challenge figure is unlocked. Watch a video to play it.", popup);
        engine::Ref<SpecialLevelPopup> p(popup);
        const PopupCard::Choice choice =
            c.TwoButtons("NextButton", "Skip", &Ui::Icons::Skip, "PlayButton", "Play",
                         Ui::Palette::Purple, &Ui::Icons::Video);
        choice.dismiss->onClick += [p] {
            if (p) p->NextLevel();
        };
        popup->playButton = choice.act;
        popup->playButton->onClick += [p] {
            if (p) p->PlaySpecialLevel();
        };
        return c.root;
    });
}

}  // namespace Korvo::Strakka
