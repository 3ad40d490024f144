/*
 * Builds the offline dialog and handles its two buttons. Template assembles the card and binds
 * both buttons to the popup component that PopupCard::Make adds; either one ends in Close, which
 * destroys the popup after its delay.
 */
#include "screens/NoInternetPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "monetization/MyRemoteConfig.h"
#include "progress/GameManager.h"
#include "progress/ResourceManager.h"
#include "screens/PopupCard.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {

void NoInternetPopup::OnClickReconnect() {
    // Lowered whether or not the device is online; the Close button leaves this flag untouched.
    MyGame::GameManager::SetIsReconnect(false);
    if (MyGame::GameManager::IsConnected()) {
        if (auto* remote = context_.remoteConfig.get()) {
            remote->Init();
            ResourceManager::SetEnableAds(remote->checkInternet);
        }
    }
    Close();
}

engine::Prefab NoInternetPopup::Template() {
    return engine::Prefab([](engine::Transform* parent) {
        NoInternetPopup* popup = nullptr;
        PopupCard c = PopupCard::Make(
            parent, "NoInternetPopup", 680.f, Ui::Icons::WifiOff, Ui::Palette::Red, "No internet",
            "The game plays offline; only ads and rewards need the network.", popup);
        // The handlers hold a Ref and test it before use, because a raw pointer would dangle once
        // the popup is destroyed.
        engine::Ref<NoInternetPopup> p(popup);
        const PopupCard::Choice choice =
            c.TwoButtons("CloseButton", "Close", nullptr, "ReconnectButton", "Retry",
                         Ui::Palette::Blue, &Ui::Icons::Refresh);
        choice.dismiss->onClick += [p] {
            if (p) p->OnClickClose();
        };
        choice.act->onClick += [p] {
            if (p) p->OnClickReconnect();
        };
        return c.root;
    });
}

}  // namespace Korvo::Strakka
