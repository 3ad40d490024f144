/*
 * Turns game moments and ad revenue notifications into named analytics events. The public event
 * methods build a name and parameters and pass them to Send, the one place that touches the
 * analytics service. Revenue takes another path: Start binds OnAdRevenuePaidEvent to the ad
 * network's formats, and OnDestroy unbinds it. The network therefore has to be set before Start,
 * while the analytics service can arrive later at the cost of the events sent until then.
 */
#include "monetization/FirebaseManager.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Korvo {

using sdk::IAnalyticsService;

// The name is only a view. The counted events pass a temporary string that lives just until this
// call returns, so a service that keeps the name must copy it.
void FirebaseManager::Send(std::string_view name,
                           const std::vector<IAnalyticsService::Parameter>& parameters) {
    if (analytics_) analytics_->LogEvent(name, parameters);
}

void FirebaseManager::Awake() {
    MonoSingleton::Awake();
    // An object that is not the singleton's instance returns here, so only the instance is marked
    // to survive scene loads.
    if (!IsInstance()) return;
    engine::Object::DontDestroyOnLoad(&gameObject());
}

namespace {
// Start and OnDestroy both walk this list, so each handler added has a matching removal. A format
// left out of it would have its revenue unreported.
constexpr sdk::AdFormat kRevenueFormats[] = {sdk::AdFormat::Interstitial, sdk::AdFormat::Rewarded,
                                             sdk::AdFormat::Banner, sdk::AdFormat::AppOpen};
}  // namespace

void FirebaseManager::Start() {
    MonoSingleton::Start();
    // The flag stops a repeated Start from binding twice, which would report one impression as
    // two.
    if (!adNetwork_ || revenueSubscribed_) return;
    for (sdk::AdFormat f : kRevenueFormats)
        adNetwork_->Events(f).revenuePaid +=
            engine::Bind(this, &FirebaseManager::OnAdRevenuePaidEvent);
    revenueSubscribed_ = true;
}

void FirebaseManager::OnDestroy() {
    // An object destroyed before its Start has bound nothing, and the flag then skips the removal.
    if (adNetwork_ && revenueSubscribed_) {
        for (sdk::AdFormat f : kRevenueFormats)
            adNetwork_->Events(f).revenuePaid -=
                engine::Bind(this, &FirebaseManager::OnAdRevenuePaidEvent);
    }
    MonoSingleton::OnDestroy();
}

// The unnamed first argument is not needed, because info carries the ad unit identifier too. The
// revenue is sent unconverted under a fixed currency.
void FirebaseManager::OnAdRevenuePaidEvent(const std::string&, const sdk::AdInfo& info) {
    const char* format = sdk::AdFormatName(info.format);
    engine::Log::Info(std::string("OnAdRevenuePaidEvent ") + format);
    Send("ad_impression", {{"ad_platform", std::string("AppLovin")},
                           {"ad_source", info.networkName},
                           {"ad_unit_name", info.adUnitId},
                           {"ad_format", std::string(format)},
                           {"value", info.revenue},
                           {"currency", std::string("USD")}});
}

void FirebaseManager::FirebaseEventStartLevel(const std::string& levelIndex) {
    engine::Log::Info("FirebaseEventStartLevel");
    Send("start_level", {{"level", levelIndex}});
}

void FirebaseManager::FirebaseEventRetryLevel(const std::string& levelIndex) {
    engine::Log::Info("FirebaseEventRetryLevel");
    Send("retry_level", {{"level", levelIndex}});
}

void FirebaseManager::FirebaseEventFinishLevel(const std::string& levelIndex) {
    engine::Log::Info("FirebaseEventFinishLevel");
    Send("finish_level", {{"level", levelIndex}});
}

void FirebaseManager::FirebaseEventStartDaily(const std::string& date) {
    Send("start_daily", {{"date", date}});
}

void FirebaseManager::FirebaseEventCompleteDaily(const std::string& date) {
    Send("complete_daily", {{"date", date}});
}

void FirebaseManager::FirebaseEventOpenApp() {
    engine::Log::Info("FirebaseEventOpenApp");
    Send(IAnalyticsService::EventAppOpen);
}

void FirebaseManager::FirebaseEventRequestShowIntersAd() {
    engine::Log::Info("FirebaseEventRequestShowIntersAd");
    Send("inter_attempt");
}

void FirebaseManager::FirebaseEventIntersAdShown() {
    engine::Log::Info("FirebaseEventIntersAdShown");
    Send("af_inters");
}

// The count becomes part of the event name, not a parameter: 3 sends "watch_inter_3".
void FirebaseManager::FirebaseEventIntersView(int count) {
    engine::Log::Info("FirebaseEventIntersView");
    Send("watch_inter_" + std::to_string(count));
}

void FirebaseManager::FirebaseEventRequestShowRewardAd() {
    engine::Log::Info("FirebaseEventRequestShowRewardAd");
    Send("reward_attempt");
}

void FirebaseManager::FirebaseEventRewardAdShown(const std::string& rewardType) {
    engine::Log::Info("FirebaseEventRewardAdShown");
    Send("af_rewarded", {{"reward_type", rewardType}});
}

// Numbered like the interstitial views: 5 sends "watch_rw_5".
void FirebaseManager::FirebaseEventRewardsView(int count) {
    engine::Log::Info("FirebaseEventRewardsView");
    Send("watch_rw_" + std::to_string(count));
}

void FirebaseManager::FirebaseEventAdImpression() {
    engine::Log::Info("FirebaseEventAdImpression");
    Send(IAnalyticsService::EventAdImpression);
}

}  // namespace Korvo
