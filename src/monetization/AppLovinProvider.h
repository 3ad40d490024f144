/*
 * Lets code that knows only IAdsProvider drive four separate ad components. The constructor sets
 * them up once, and the overrides then act on the references kept here, so the provider holds no
 * ad state of its own beyond a trace flag.
 */
#pragma once
// The mediation network as an ads provider: forwards the requests to the four format components
// on the ads manager's object, which it hands their identifiers and the SDK key.
#include <string>

#include "engine/core/Ref.h"
#include "monetization/Banner.h"
#include "monetization/GameSettings.h"
#include "monetization/IAdsProvider.h"
#include "monetization/Interstitial.h"
#include "monetization/Open.h"
#include "monetization/Rewarded.h"

class AppLovinProvider final : public IAdsProvider {
  public:
    AppLovinProvider(const Korvo::Strakka::AppLovinSetting& settings,
                     Korvo::Applovin::Banner* banner, Korvo::Applovin::Interstitial* interstitial,
                     Korvo::Applovin::Rewarded* rewarded, Korvo::Applovin::Open* open);

    // True means the component is there, not that an ad has loaded: nothing here asks the
    // component about that.
    bool IsInterstitialAvailable() override { return static_cast<bool>(_interstitialAd); }
    bool IsRewardedAvailable() override { return static_cast<bool>(_rewardedAd); }
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(const std::string& interstitialType,
                          std::function<void(bool)> completed) override;
    void ShowRewarded(const std::string& rewardType, std::function<void(bool)> completed) override;
    void ShowOpen() override;

    // These accessors expose the raw pointers behind the references, so test the result before
    // using it.
    Korvo::Applovin::Banner* banner() const { return _banner.get(); }
    Korvo::Applovin::Interstitial* interstitialAd() const { return _interstitialAd.get(); }
    Korvo::Applovin::Rewarded* rewardedAd() const { return _rewardedAd.get(); }
    Korvo::Applovin::Open* open() const { return _open.get(); }

  private:
    void DebugIfCan(const std::string& message) const;

    // Copied from the settings at construction, so a later change there does not reach this
    // provider.
    bool _debug = false;
    engine::Ref<Korvo::Applovin::Banner> _banner;
    engine::Ref<Korvo::Applovin::Interstitial> _interstitialAd;
    engine::Ref<Korvo::Applovin::Rewarded> _rewardedAd;
    engine::Ref<Korvo::Applovin::Open> _open;
};
