#pragma once
// Sends the game's analytics events as they happen, through the analytics service it was handed;
// nothing is queued or stored by the game. One instance, surviving scene loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/MonoSingleton.h"
#include "sdk/IAdNetwork.h"
#include "sdk/IAnalyticsService.h"

namespace Korvo {

class FirebaseManager final : public MonoSingleton<FirebaseManager> {
  public:
    // The service the events go to; without one they are dropped.
    void SetAnalytics(std::shared_ptr<sdk::IAnalyticsService> analytics) {
        analytics_ = std::move(analytics);
    }
    const std::shared_ptr<sdk::IAnalyticsService>& Analytics() const { return analytics_; }

    void FirebaseEventStartLevel(const std::string& levelIndex);
    void FirebaseEventRetryLevel(const std::string& levelIndex);
    void FirebaseEventFinishLevel(const std::string& levelIndex);
    // A daily puzzle started and solved; `date` is its day, "2027-01-04".
    void FirebaseEventStartDaily(const std::string& date);
    void FirebaseEventCompleteDaily(const std::string& date);
    void FirebaseEventOpenApp();
    void FirebaseEventRequestShowIntersAd();
    void FirebaseEventIntersAdShown();
    void FirebaseEventIntersView(int count);
    void FirebaseEventRequestShowRewardAd();
    void FirebaseEventRewardAdShown(const std::string& rewardType);
    void FirebaseEventRewardsView(int count);
    void FirebaseEventAdImpression();

    // The ad network whose revenue notifications are reported as "ad_impression" events; set
    // before the first frame.
    void SetAdNetwork(std::shared_ptr<sdk::IAdNetwork> network) { adNetwork_ = std::move(network); }
    // Reports the revenue of one ad impression.
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& info);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Send(std::string_view name,
              const std::vector<sdk::IAnalyticsService::Parameter>& parameters = {});

    std::shared_ptr<sdk::IAnalyticsService> analytics_;
    std::shared_ptr<sdk::IAdNetwork> adNetwork_;
    bool revenueSubscribed_ = false;
};

}  // namespace Korvo
