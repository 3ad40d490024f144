/*
 * Routes each ad request to one provider and keeps the capping period that holds interstitials
 * back. Init builds the four format components on this object and registers them as one weighted
 * provider. The static Show calls find the instance, let Pick filter the table and draw by weight,
 * then hand over the request; before Init the table has only what AddProvider put there. Capping
 * runs as a routine that shares _isCapping, _startCapping and the stopwatch with SetIsCapping, so
 * clearing the flag from outside ends the running period.
 */
#include "monetization/AdsManager.h"

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "monetization/AppLovinProvider.h"
#include "monetization/FirebaseManager.h"
#include "monetization/MyRemoteConfig.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"

namespace {

// One decimal, rounded: 119.96 gives "120.0".
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

}  // namespace

std::function<void()>& AdsManager::HideBannerAction() {
    struct HideBanner {
        std::function<void()> action;
    };
    return engine::Engine::Current().services().Get<HideBanner>().action;
}

void AdsManager::Awake() {
    MonoSingleton::Awake();
    // An object that is not the singleton's instance must not be carried across scene loads.
    if (!IsInstance()) return;
    engine::Object::DontDestroyOnLoad(&gameObject());
}

void AdsManager::SetAnalytics(Korvo::FirebaseManager* analytics) {
    analytics_ = analytics;
}

void AdsManager::Init() {
    // A second pass would add another set of components and a second provider entry. The flag is
    // set only at the end, so a call that found no settings can be repeated.
    if (initialized_) return;
    const Korvo::Strakka::GameSettings* settings = Korvo::Strakka::GameSettings::Default();
    if (settings == nullptr) {
        engine::Log::Error("AdsManager: no usable GameSettings asset; ads stay off this run");
        return;
    }
    // Desktop and every other platform use the Android settings, as iOS alone has its own.
    const Korvo::Strakka::AppLovinSetting& s = settings->AdsSettings().AndroidAppLovinSetting();
    engine::GameObject& go = gameObject();
    auto* banner = go.AddComponent<Korvo::Applovin::Banner>();
    auto* interstitial = go.AddComponent<Korvo::Applovin::Interstitial>();
    auto* rewarded = go.AddComponent<Korvo::Applovin::Rewarded>();
    auto* open = go.AddComponent<Korvo::Applovin::Open>();
    banner->SetNetwork(network_);
    interstitial->SetNetwork(network_);
    rewarded->SetNetwork(network_);
    open->SetNetwork(network_);
    banner->SetAds(this);
    interstitial->SetAds(this);
    rewarded->SetAds(this);
    open->SetAds(this);
    // A missing network only warns: the components and their provider are registered all the same.
    if (!network_) engine::Log::Warning("AdsManager: no ad network; ad requests show nothing");
    AddProvider(std::make_shared<AppLovinProvider>(s, banner, interstitial, rewarded, open), s);
    initialized_ = true;
}

void AdsManager::AddProvider(std::shared_ptr<IAdsProvider> provider,
                             const Korvo::Strakka::AdsProviderSettings& settings) {
    // The entry shares ownership of the provider and keeps its own copy of the settings.
    _providerVsSettings.push_back({std::move(provider), settings});
}

// Walks the running sum. With weights 1 and 3, a draw of 0.5 picks index 0 and 2.5 picks index 1,
// as 1 + 3 is the first sum to reach it. The final return covers an empty list or a draw above the
// sum.
std::size_t AdsManager::GetRandomWithPriority(const std::vector<float>& probabilities, float r) {
    float sum = 0.f;
    for (std::size_t i = 0; i < probabilities.size(); ++i) {
        sum += probabilities[i];
        if (r <= sum) return i;
    }
    return 0;
}

float AdsManager::Weight(const Entry& e, sdk::AdFormat format) {
    // Banners and app-open ads go by the interstitial weight.
    return format == sdk::AdFormat::Rewarded ? e.settings.rewardedPriority
                                             : e.settings.interstitialPriority;
}

bool AdsManager::Qualifies(const Entry& e, sdk::AdFormat format) {
    // A weight of zero or less switches the provider off for this format before its availability
    // is asked.
    if (Weight(e, format) <= 0.f) return false;
    // Only the full-screen formats a caller waits for ask whether the provider can show one.
    switch (format) {
        case sdk::AdFormat::Interstitial:
            return e.provider->IsInterstitialAvailable();
        case sdk::AdFormat::Rewarded:
            return e.provider->IsRewardedAvailable();
        case sdk::AdFormat::Banner:
        case sdk::AdFormat::AppOpen:
            break;
    }
    return true;
}

// items and weights are filled in step, so the drawn index fits both. Every weight here is
// positive, which keeps the total above zero for the distribution. The returned pointer does not
// own the provider; the table does.
IAdsProvider* AdsManager::Pick(sdk::AdFormat format, const std::string& request) {
    std::vector<IAdsProvider*> items;
    std::vector<float> weights;
    for (const Entry& e : _providerVsSettings) {
        if (!Qualifies(e, format)) continue;
        items.push_back(e.provider.get());
        weights.push_back(Weight(e, format));
    }
    if (items.empty()) {
        engine::Log::Info("AdsManager: " + request + ": no provider qualifies (" +
                          (initialized_ ? "none has a positive weight and the format"
                                        : "ads are not initialised yet") +
                          "); nothing is shown");
        return nullptr;
    }
    float total = 0.f;
    for (float w : weights) total += w;
    const float r = std::uniform_real_distribution<float>(0.f, total)(random_);
    return items[GetRandomWithPriority(weights, r)];
}

bool AdsManager::AnyAvailable(sdk::AdFormat format) {
    AdsManager* self = Instance();
    if (self == nullptr) return false;
    for (const Entry& e : self->_providerVsSettings)
        if (Qualifies(e, format)) return true;
    return false;
}

void AdsManager::ShowBanner() {
    if (!ResourceManager::EnableAds()) return;
    AdsManager* self = Instance();
    if (self == nullptr) return;
    if (IAdsProvider* p = self->Pick(sdk::AdFormat::Banner, "ShowBanner")) {
        p->ShowBanner();
        // Remembers the drawn provider, since a new draw at hide time could land on a different
        // one.
        HideBannerAction() = [p] { p->HideBanner(); };
    }
}

void AdsManager::HideBanner() {
    // Taken out and cleared before it runs, so a second hide without a new banner does nothing.
    auto action = std::move(HideBannerAction());
    HideBannerAction() = nullptr;
    if (action) action();
}

void AdsManager::ShowInterstitial(const std::string& type, std::function<void(bool)> completed) {
    AdsManager* self = Instance();
    IAdsProvider* p =
        self ? self->Pick(sdk::AdFormat::Interstitial, "ShowInterstitial " + type) : nullptr;
    if (p == nullptr) {
        // The action behind the ad still happens.
        if (completed) completed(false);
        return;
    }
    p->ShowInterstitial(type, std::move(completed));
}

// Unlike ShowInterstitial, a request that finds no provider drops the completion without running
// it, so no reward is paid.
void AdsManager::ShowReward(const std::string& type, std::function<void(bool)> completed) {
    AdsManager* self = Instance();
    if (self == nullptr) return;
    if (IAdsProvider* p = self->Pick(sdk::AdFormat::Rewarded, "ShowReward " + type))
        p->ShowRewarded(type, std::move(completed));
}

void AdsManager::ShowOpen() {
    AdsManager* self = Instance();
    if (self == nullptr) return;
    if (IAdsProvider* p = self->Pick(sdk::AdFormat::AppOpen, "ShowOpen")) p->ShowOpen();
    // Capping starts even when no provider was drawn.
    self->SetIsCapping(true);
}

void AdsManager::ShowOpenOnce() {
    struct Asked {
        bool done = false;
    };
    bool& asked = engine::Engine::Current().services().Get<Asked>().done;
    if (asked) return;
    // Set before the request, so the single try is spent whether or not an ad appears.
    asked = true;
    ShowOpen();
}

bool AdsManager::IsVideoAvailable() {
    return AnyAvailable(sdk::AdFormat::Rewarded);
}

bool AdsManager::IsInterstitialAvailable() {
    return AnyAvailable(sdk::AdFormat::Interstitial);
}

// The key's presence separates "not asked yet" from a refusal; ConsentActive reads false for both.
bool AdsManager::HaveSetupConsent() {
    return PrefManager::HasKey("ConsentActive");
}
bool AdsManager::ConsentActive() {
    return PrefManager::GetInt("ConsentActive", 0) == 1;
}
void AdsManager::SetConsentActive(bool value) {
    PrefManager::SetInt("ConsentActive", value ? 1 : 0);
}

Korvo::MyRemoteConfig* AdsManager::_myRemoteConfig() const {
    return Korvo::MyRemoteConfig::Instance();
}

// The first period uses startCapping and later ones interCapping; without a remote config both
// last 120 seconds.
float AdsManager::_cappingValue() const {
    const Korvo::MyRemoteConfig* remote = _myRemoteConfig();
    if (remote == nullptr) return 120.f;
    return _startCapping ? remote->startCapping : remote->interCapping;
}

// Covers only capping and the ads setting; whether an interstitial can be shown is
// IsInterstitialAvailable's answer.
bool AdsManager::InterAdIsReady() const {
    return !_isCapping && ResourceManager::EnableAds();
}

// With ads disabled the flag stays as it is, for true and false alike. Passing false starts
// nothing: the waiting routine sees the flag on its next check and finishes the period.
void AdsManager::SetIsCapping(bool value) {
    if (!ResourceManager::EnableAds()) return;
    _isCapping = value;
    if (value) StartRoutine(AutoCapping(_cappingValue()));
}

engine::Routine AdsManager::AutoCapping(float /*cappingValue*/) {
    const Korvo::MyRemoteConfig* remote = _myRemoteConfig();
    // Waits for one end of frame at most, not until the values have loaded. The loop below reads
    // the length again on every pass, so a value arriving later still changes the running period.
    if (remote == nullptr || !remote->remoteValueLoadCompleted) co_await engine::EndOfFrame{};
    sw_.Start();
    const bool start = _startCapping;
    // The shared stopwatch may have been running before this period began (it restarts when
    // the app comes back from the background): the period counts that time, and the lines say
    // so, reporting how long the period itself lasted.
    const double counted = sw_.ElapsedSeconds();
    std::string started = std::string("Capping period started: ") + Seconds(_cappingValue()) +
                          " s (" + (start ? "start" : "inter") + " period)";
    if (counted > 0.0) started += ", " + Seconds(counted) + " s of it counted already";
    engine::Log::Info(started);
    while (sw_.ElapsedSeconds() < _cappingValue() && _isCapping) co_await engine::NextFrame{};
    engine::Log::Info("Capping period ended after " + Seconds(sw_.ElapsedSeconds() - counted) +
                      " s (" + (start ? "start" : "inter") + " period)");
    // Cleared so the next period does not inherit this one's time; from here on the inter length
    // applies.
    sw_.Reset();
    _startCapping = false;
    _isCapping = false;
}
