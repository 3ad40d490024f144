#pragma once
// App-open ads. Handed the SDK key, it initialises the network. A request shows an ad when one
// is loaded and otherwise only loads one; every return to the foreground shows a loaded one. The
// ads manager's capping stopwatch does not run while the app is in the background.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/IAdNetwork.h"

namespace Korvo::Applovin {

class Open final : public engine::Component {
  public:
    const std::string& key() const { return _key; }
    const std::string& adUnitId() const { return _adUnitId; }
    void SetAdUnitId(std::string id) { _adUnitId = std::move(id); }
    void SetNetwork(std::shared_ptr<sdk::IAdNetwork> network) { network_ = std::move(network); }
    // Sets the key and initialises the network with it.
    void SetKey(std::string key);

    void ShowAdIfReady();

    engine::Event<> ShowOpen;

  protected:
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    void OnSdkInitialized();
    void OnAppOpenDismissedEvent(const std::string& id, const sdk::AdInfo& info);

    std::string _key;
    std::string _adUnitId;
    std::shared_ptr<sdk::IAdNetwork> network_;
    bool initSubscribed_ = false;
    bool hiddenSubscribed_ = false;
};

}  // namespace Korvo::Applovin
