#pragma once
// Rewarded ads: loaded at start and again after every close or failure (failed loads retry after
// 2, 4, 8 ... 64 seconds); shown on request with one completion, which runs with true when the
// reward is earned. A request with no ad ready, and an ad closed before its end, run nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/MyBehaviour.h"
#include "sdk/IAdNetwork.h"

namespace Korvo::Applovin {

class Rewarded final : public Korvo::MyBehaviour {
  public:
    // What a player who closed a rewarded ad before its end is told.
    static constexpr const char* kWatchToTheEnd = "watch to the end to get the reward";

    const std::string& adUnitId() const { return _adUnitId; }
    void SetAdUnitId(std::string id) { _adUnitId = std::move(id); }
    void SetNetwork(std::shared_ptr<sdk::IAdNetwork> network) { network_ = std::move(network); }

    void ShowRewardedAd(const std::string& rewardType, std::function<void(bool)> completed);
    void LoadRewardedAd();
    int retryAttempt() const { return _retryAttempt; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnLoaded(const std::string& id, const sdk::AdInfo& info);
    void OnLoadFailed(const std::string& id, const sdk::AdError& error);
    void OnDisplayed(const std::string& id, const sdk::AdInfo& info);
    void OnClicked(const std::string& id, const sdk::AdInfo& info);
    void OnRevenuePaid(const std::string& id, const sdk::AdInfo& info);
    void OnHidden(const std::string& id, const sdk::AdInfo& info);
    void OnDisplayFailed(const std::string& id, const sdk::AdError& error, const sdk::AdInfo& info);
    void OnRewardReceived(const std::string& id, const sdk::AdReward& reward,
                          const sdk::AdInfo& info);
    engine::Routine LoadAfter(float seconds);
    void Subscribe(bool on);

    std::string _adUnitId;
    int _retryAttempt = 0;
    std::string _rewardType;
    std::function<void(bool)> Completed;
    std::shared_ptr<sdk::IAdNetwork> network_;
    bool subscribed_ = false;
};

}  // namespace Korvo::Applovin
