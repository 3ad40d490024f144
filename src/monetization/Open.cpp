#include "monetization/Open.h"

#include "engine/core/Log.h"
#include "monetization/AdsManager.h"

namespace Korvo::Applovin {

void Open::SetKey(std::string key) {
    _key = std::move(key);
    if (!network_) return;
    if (!initSubscribed_) {
        network_->sdkInitialized += engine::Bind(this, &Open::OnSdkInitialized);
        initSubscribed_ = true;
    }
    network_->SetSdkKey(_key);
    network_->InitializeSdk();
}

void Open::OnSdkInitialized() {
    engine::Log::Info("Ad network initialised");
    if (hiddenSubscribed_ || !network_) return;
    network_->Events(sdk::AdFormat::AppOpen).hidden +=
        engine::Bind(this, &Open::OnAppOpenDismissedEvent);
    hiddenSubscribed_ = true;
}

void Open::OnDestroy() {
    if (!network_) return;
    if (initSubscribed_) network_->sdkInitialized -= engine::Bind(this, &Open::OnSdkInitialized);
    if (hiddenSubscribed_)
        network_->Events(sdk::AdFormat::AppOpen).hidden -=
            engine::Bind(this, &Open::OnAppOpenDismissedEvent);
}

void Open::ShowAdIfReady() {
    if (!network_) return;
    if (!network_->IsReady(sdk::AdFormat::AppOpen, _adUnitId)) {
        network_->Load(sdk::AdFormat::AppOpen, _adUnitId);
        return;
    }
    if (AdsManager* ads = AdsManager::Instance()) ads->SetIsCapping(false);
    network_->Show(sdk::AdFormat::AppOpen, _adUnitId, "AppOpen");
}

void Open::OnAppOpenDismissedEvent(const std::string& id, const sdk::AdInfo&) {
    if (id != _adUnitId) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->SetIsCapping(true);
    if (network_) network_->Load(sdk::AdFormat::AppOpen, _adUnitId);
}

void Open::OnApplicationPause(bool paused) {
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr) return;
    if (paused || !ads->Initialized()) {
        ads->sw().Stop();
        return;
    }
    ads->sw().Start();
    ShowAdIfReady();
}

}  // namespace Korvo::Applovin
