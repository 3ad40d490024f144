#pragma once
// App-open ads. Handed the SDK key, it initialises the network. A request shows an ad when one
// is loaded and otherwise only loads one; every return to the foreground shows a loaded one. The
// ads manager's capping stopwatch does not run while the app is in the background. Loading,
// showing and the close are the slot's (AdSlot).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "monetization/AdSlot.h"

namespace Korvo::Applovin {

class Open final : public AdSlotComponent<engine::Component, sdk::AdFormat::AppOpen> {
  public:
    const std::string& key() const { return _key; }
    // Sets the key and initialises the network with it.
    void SetKey(std::string key);

    void ShowAdIfReady() { slot_.Show("AppOpen", nullptr); }

    engine::Event<> ShowOpen;

  protected:
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    void OnSdkInitialized();

    std::string _key;
    bool initSubscribed_ = false;
};

}  // namespace Korvo::Applovin
