/*
 * Builds the leave-level card and routes its two buttons. Template binds each button to its
 * handler through a Ref, so a tap after the popup is gone does nothing. OnClickYes goes to the
 * menu either directly or from the interstitial's callback.
 */
#include "screens/QuitChallengePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "monetization/AdsManager.h"
#include "progress/ResourceManager.h"
#include "screens/PopupCard.h"
#include "screens/SharedUIManager.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {

void QuitChallengePopup::OnClickYes() {
    // The ad's callback may run after the popup is destroyed: the scene change does not need the
    // popup, and Close is called only while it still exists.
    engine::Ref<QuitChallengePopup> self(this);
    auto toMenu = [self] {
        SharedUIManager::ChangeScene(MENU_SCENE);
        if (self) self->Close();
    };
    // The ads switch alone decides; the capping pause is not consulted here.
    if (ResourceManager::AdsAtive()) {
        // The callback's bool is ignored, so the player goes on to the menu whatever the ad
        // reports.
        AdsManager::ShowInterstitial("QuitLevel", [toMenu](bool) { toMenu(); });
    } else {
        toMenu();
    }
}

void QuitChallengePopup::OnClickNo() {
    Close();
}

engine::Prefab QuitChallengePopup::Template() {
    return engine::Prefab([](engine::Transform* parent) {
        QuitChallengePopup* popup = nullptr;
        PopupCard c =
            PopupCard::Make(parent, "QuitChallengePopup", 680.f, Ui::Icons::Exit, Ui::Palette::Red,
                            "Leave level?", "Your stroke here will be lost.", popup);
        engine::Ref<QuitChallengePopup> p(popup);
        const PopupCard::Choice choice = c.TwoButtons("NoButton", "Stay", nullptr, "YesButton",
                                                      "Leave", Ui::Palette::Red, nullptr);
        choice.dismiss->onClick += [p] {
            if (p) p->OnClickNo();
        };
        choice.act->onClick += [p] {
            if (p) p->OnClickYes();
        };
        return c.root;
    });
}

}  // namespace Korvo::Strakka
