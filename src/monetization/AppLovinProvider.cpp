/*
 * Passes ad requests on to four format components, which deal with the ad network. The constructor
 * first gives each component its ad unit identifier; after that a show or hide call traces itself
 * and goes to the matching component if its reference is set.
 */
#include "monetization/AppLovinProvider.h"

#include "engine/core/Log.h"

AppLovinProvider::AppLovinProvider(const Korvo::Strakka::AppLovinSetting& s,
                                   Korvo::Applovin::Banner* banner,
                                   Korvo::Applovin::Interstitial* interstitial,
                                   Korvo::Applovin::Rewarded* rewarded, Korvo::Applovin::Open* open)
    : _debug(s.debug),
      _banner(banner),
      _interstitialAd(interstitial),
      _rewardedAd(rewarded),
      _open(open) {
    // All four pointers must be non-null, as they are dereferenced here without a check.
    // Banner::Start creates its banner with adUnitId(), so construct this provider before that
    // runs.
    banner->SetAdUnitId(s.bannerId);
    interstitial->SetAdUnitId(s.interstitialId);
    rewarded->SetAdUnitId(s.rewardedId);
    open->SetAdUnitId(s.appOpenId);
    open->SetKey(s.key);
}

void AppLovinProvider::DebugIfCan(const std::string& message) const {
    if (_debug) engine::Log::Info("AppLovinProvider: " + message);
}

void AppLovinProvider::ShowBanner() {
    DebugIfCan("ShowBanner");
    if (_banner) _banner->ShowBanner();
}

void AppLovinProvider::HideBanner() {
    DebugIfCan("HideBanner");
    if (_banner) _banner->HideBanner();
}

void AppLovinProvider::ShowInterstitial(const std::string& type,
                                        std::function<void(bool)> completed) {
    DebugIfCan("ShowInterstitial " + type);
    // With no component the caller hears false at once, so code waiting on the callback can go on.
    if (_interstitialAd)
        _interstitialAd->ShowInterstitialAds(type, std::move(completed));
    else if (completed)
        completed(false);
}

void AppLovinProvider::ShowRewarded(const std::string& type, std::function<void(bool)> completed) {
    DebugIfCan("ShowRewarded " + type);
    if (_rewardedAd) _rewardedAd->ShowRewardedAd(type, std::move(completed));
}

void AppLovinProvider::ShowOpen() {
    DebugIfCan("ShowOpen");
    if (_open) _open->ShowAdIfReady();
}
