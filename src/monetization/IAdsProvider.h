/*
 * Abstract interface for asking whether a full-screen ad is available and for showing or hiding
 * ads; interstitial and rewarded requests hand their outcome back later through a bool callback.
 */
#pragma once
// One ad network as the ads manager sees it.
#include <functional>
#include <string>

class IAdsProvider {
  public:
    virtual ~IAdsProvider() = default;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial(const std::string& interstitialType,
                                  std::function<void(bool)> completed) = 0;
    virtual void ShowRewarded(const std::string& rewardType,
                              std::function<void(bool)> completed) = 0;
    virtual void ShowOpen() = 0;
};
