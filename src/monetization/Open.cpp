/*
 * Starts the ad network and ties app-open ads to the app's pauses. SetKey hooks the initialised
 * event before it starts the network, and that event subscribes the slot. Each resume with
 * initialised ads restarts the stopwatch and requests an ad.
 */
#include "monetization/Open.h"

#include "engine/core/Log.h"
#include "monetization/AdsManager.h"

namespace Korvo::Applovin {

void Open::SetKey(std::string key) {
    _key = std::move(key);
    const auto& network = slot_.network();
    if (!network) return;
    // Setting the key again must not add a second handler.
    if (!initSubscribed_) {
        network->sdkInitialized += engine::Bind(this, &Open::OnSdkInitialized);
        initSubscribed_ = true;
    }
    network->SetSdkKey(_key);
    network->InitializeSdk();
}

void Open::OnSdkInitialized() {
    engine::Log::Info("Ad network initialised");
    // The close of an app-open ad is listened for from now on.
    slot_.Subscribe(true);
}

void Open::OnDestroy() {
    if (initSubscribed_ && slot_.network())
        slot_.network()->sdkInitialized -= engine::Bind(this, &Open::OnSdkInitialized);
    AdSlotComponent::OnDestroy();
}

void Open::OnApplicationPause(bool paused) {
    AdsManager* ads = slot_.ads();
    if (ads == nullptr) return;
    // Before the ads manager is initialised, a resume is treated like a pause.
    if (paused || !ads->Initialized()) {
        ads->sw().Stop();
        return;
    }
    ads->sw().Start();
    ShowAdIfReady();
}

}  // namespace Korvo::Applovin
