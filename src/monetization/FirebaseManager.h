#pragma once
// Sends the game's analytics events as they happen; nothing is queued or stored by the game.
// One instance, surviving scene loads.
#include <string>

#include "framework/MonoSingleton.h"

namespace Korvo {

class FirebaseManager final : public MonoSingleton<FirebaseManager> {
  public:
    void FirebaseEventStartLevel(const std::string& levelIndex);
    void FirebaseEventRetryLevel(const std::string& levelIndex);
    void FirebaseEventFinishLevel(const std::string& levelIndex);
    void FirebaseEventOpenApp();
    void FirebaseEventRequestShowIntersAd();
    void FirebaseEventIntersAdShown();
    void FirebaseEventIntersView(int count);
    void FirebaseEventRequestShowRewardAd();
    void FirebaseEventRewardAdShown(const std::string& rewardType);
    void FirebaseEventRewardsView(int count);
    void FirebaseEventAdImpression();

  protected:
    void Awake() override;
};

}  // namespace Korvo
