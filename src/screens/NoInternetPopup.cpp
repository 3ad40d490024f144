#include "screens/NoInternetPopup.h"

#include "monetization/MyRemoteConfig.h"
#include "progress/GameManager.h"
#include "progress/ResourceManager.h"

namespace Korvo::Strakka {

void NoInternetPopup::OnClickReconnect() {
    MyGame::GameManager::SetIsReconnect(false);
    if (MyGame::GameManager::IsConnected()) {
        if (auto* remote = context_.remoteConfig.get()) {
            remote->Init();
            ResourceManager::SetEnableAds(remote->checkInternet);
        }
    }
    Close();
}

}  // namespace Korvo::Strakka
