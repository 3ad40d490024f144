#pragma once
// Interstitials: loaded at start and again after every close or failure (failed loads retry after
// 2, 4, 8 ... 64 seconds); shown on request with one completion, which runs with true when the
// ad closes and with false when none can be shown. Counts the views and reports them.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/IAdNetwork.h"

namespace Korvo::Applovin {

class Interstitial final : public engine::Component {
  public:
    const std::string& adUnitId() const { return _adUnitId; }
    void SetAdUnitId(std::string id) { _adUnitId = std::move(id); }
    void SetNetwork(std::shared_ptr<sdk::IAdNetwork> network) { network_ = std::move(network); }

    void ShowInterstitialAds(const std::string& interstitialType,
                             std::function<void(bool)> completed);
    void LoadInterstitial();
    int retryAttempt() const { return _retryAttempt; }

    // The delay before the next load after `attempt` failures in a row.
    static float RetryDelay(int attempt);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnLoaded(const std::string& id, const sdk::AdInfo& info);
    void OnLoadFailed(const std::string& id, const sdk::AdError& error);
    void OnDisplayed(const std::string& id, const sdk::AdInfo& info);
    void OnClicked(const std::string& id, const sdk::AdInfo& info);
    void OnHidden(const std::string& id, const sdk::AdInfo& info);
    void OnDisplayFailed(const std::string& id, const sdk::AdError& error, const sdk::AdInfo& info);
    void OnRevenuePaid(const std::string& id, const sdk::AdInfo& info);
    engine::Routine LoadAfter(float seconds);
    void Subscribe(bool on);

    std::string _adUnitId;
    int _retryAttempt = 0;
    std::string _interstitialType;
    int _count = 0;
    std::function<void(bool)> Completed;
    std::shared_ptr<sdk::IAdNetwork> network_;
    bool subscribed_ = false;
};

}  // namespace Korvo::Applovin
