#pragma once
// Rewarded ads: loaded at start and again after every close or failure (failed loads retry after
// 2, 4, 8 ... 64 seconds); shown on request with one completion, which runs with true when the
// reward is earned. A request with no ad ready, and an ad closed before its end, run nothing. The
// work is the slot's (AdSlot); this component gives it its place on the ads manager's object.
#include <functional>
#include <string>

#include "framework/MyBehaviour.h"
#include "monetization/AdSlot.h"

namespace Korvo::Applovin {

class Rewarded final : public AdSlotComponent<Korvo::MyBehaviour, sdk::AdFormat::Rewarded> {
  public:
    // What a player who closed a rewarded ad before its end is told.
    static constexpr const char* kWatchToTheEnd = AdSlot::kWatchToTheEnd;

    void ShowRewardedAd(const std::string& rewardType, std::function<void(bool)> completed) {
        slot_.Show(rewardType, std::move(completed));
    }
    void LoadRewardedAd() { slot_.Load(); }
    int retryAttempt() const { return slot_.retryAttempt(); }

  protected:
    void Start() override {
        MyBehaviour::Start();
        slot_.Subscribe(true);
        slot_.Load();
    }
};

}  // namespace Korvo::Applovin
