#include "monetization/AdSlot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/platform/Toast.h"
#include "framework/AudioManager.h"
#include "monetization/AdViewCounter.h"
#include "monetization/AdsManager.h"
#include "monetization/FirebaseManager.h"
#include "progress/PrefManager.h"

namespace Korvo::Applovin {

namespace {

// The notifications of a format, as bits of the set a slot handles.
enum Note : unsigned {
    Loaded = 1u << 0,
    LoadFailed = 1u << 1,
    Displayed = 1u << 2,
    DisplayFailed = 1u << 3,
    Clicked = 1u << 4,
    Hidden = 1u << 5,
    RevenuePaid = 1u << 6,
    Expanded = 1u << 7,
    Collapsed = 1u << 8,
    RewardReceived = 1u << 9,
};

}  // namespace

struct AdSlot::Rules {
    sdk::AdFormat format = sdk::AdFormat::Banner;
    const char* name = nullptr;  // in the traces of failed loads and displays
    unsigned handles = 0;        // the notifications subscribed to
    bool retries = false;        // failed loads are tried again after RetryDelay
    // The completion says whether the ad was shown (interstitials): false at once when none is
    // ready or the display fails, true on close. Otherwise it runs only when the ad has earned
    // its reward.
    bool completionTellsShown = false;
    bool loadsWhenNotReady = false;     // a request with none ready loads one (app-open)
    const char* closedEarly = nullptr;  // told when the ad closes with its completion pending
    const char* earnedSound = nullptr;  // played when the reward is earned
    const char* viewKey = nullptr;      // the stored count of finished views; null: not counted
    bool (*milestone)(int views) = nullptr;
    void (FirebaseManager::*viewEvent)(int views) = nullptr;
    void (FirebaseManager::*attemptEvent)() = nullptr;
    void (*shownEvent)(FirebaseManager& firebase, const std::string& type) = nullptr;
    // Traces written on a load request and on notifications; null: none.
    const char* loadTrace = nullptr;
    const char* loadedTrace = nullptr;
    const char* loadFailedTrace = nullptr;
    const char* clickedTrace = nullptr;
    const char* hiddenTrace = nullptr;
    const char* revenueTrace = nullptr;
    const char* expandedTrace = nullptr;
    const char* collapsedTrace = nullptr;
};

namespace {

constexpr unsigned kFullScreen =
    Loaded | LoadFailed | Displayed | DisplayFailed | Clicked | Hidden | RevenuePaid;

// One row per format, in the order of sdk::AdFormat (checked below).
constexpr std::array<AdSlot::Rules, sdk::kAdFormatCount> kRules{{
    // Banner: created and shown by its component; its notifications are only traced.
    {.format = sdk::AdFormat::Banner,
     .name = "Banner",
     .handles = Loaded | LoadFailed | Clicked | RevenuePaid | Expanded | Collapsed,
     .loadedTrace = "OnBannerAdLoadedEvent",
     .loadFailedTrace = "OnBannerAdLoadFailedEvent",
     .clickedTrace = "OnBannerAdClickedEvent",
     .revenueTrace = "OnBannerAdRevenuePaidEvent",
     .expandedTrace = "OnBannerAdExpandedEvent",
     .collapsedTrace = "OnBannerAdCollapsedEvent"},
    {.format = sdk::AdFormat::Interstitial,
     .name = "Interstitial",
     .handles = kFullScreen,
     .retries = true,
     .completionTellsShown = true,
     .viewKey = "InterView",
     .milestone = &AdViewCounter::IsInterMilestone,
     .viewEvent = &FirebaseManager::FirebaseEventIntersView,
     .attemptEvent = &FirebaseManager::FirebaseEventRequestShowIntersAd,
     .shownEvent = [](FirebaseManager& f, const std::string&) { f.FirebaseEventIntersAdShown(); },
     .loadTrace = "LoadInterstitial",
     .clickedTrace = "OnInterstitialClickedEvent",
     .hiddenTrace = "OnInterstitialHiddenEvent",
     .revenueTrace = "OnInterstitialRevenuePaidEvent"},
    {.format = sdk::AdFormat::Rewarded,
     .name = "Rewarded",
     .handles = kFullScreen | RewardReceived,
     .retries = true,
     .closedEarly = AdSlot::kWatchToTheEnd,
     .earnedSound = "Reward",
     .viewKey = "RewardView",
     .milestone = &AdViewCounter::IsRewardMilestone,
     .viewEvent = &FirebaseManager::FirebaseEventRewardsView,
     .attemptEvent = &FirebaseManager::FirebaseEventRequestShowRewardAd,
     .shownEvent = [](FirebaseManager& f,
                      const std::string& type) { f.FirebaseEventRewardAdShown(type); }},
    // App-open: listens for the close only, once the SDK is initialised.
    {.format = sdk::AdFormat::AppOpen,
     .name = "App-open",
     .handles = Hidden,
     .loadsWhenNotReady = true},
}};

constexpr bool RowsInFormatOrder() {
    for (std::size_t i = 0; i < kRules.size(); ++i)
        if (static_cast<std::size_t>(kRules[i].format) != i) return false;
    return true;
}
static_assert(RowsInFormatOrder(), "one row per format, in the order of sdk::AdFormat");

void Trace(const char* line) {
    if (line != nullptr) engine::Log::Info(line);
}

template <class E, class H>
void Wire(bool on, E& event, H handler) {
    if (on)
        event += handler;
    else
        event -= handler;
}

}  // namespace

const AdSlot::Rules& AdSlot::rules() const {
    return kRules[static_cast<std::size_t>(format_)];
}

float AdSlot::RetryDelay(int attempt) {
    return std::pow(2.f, static_cast<float>(std::min(6, attempt)));
}

void AdSlot::Subscribe(bool on) {
    if (!network_ || subscribed_ == on) return;
    subscribed_ = on;
    sdk::AdFormatEvents& e = network_->Events(format_);
    const unsigned h = rules().handles;
    if (h & Loaded) Wire(on, e.loaded, engine::Bind(this, &AdSlot::OnLoaded));
    if (h & LoadFailed) Wire(on, e.loadFailed, engine::Bind(this, &AdSlot::OnLoadFailed));
    if (h & Displayed) Wire(on, e.displayed, engine::Bind(this, &AdSlot::OnDisplayed));
    if (h & DisplayFailed) Wire(on, e.displayFailed, engine::Bind(this, &AdSlot::OnDisplayFailed));
    if (h & Clicked) Wire(on, e.clicked, engine::Bind(this, &AdSlot::OnClicked));
    if (h & Hidden) Wire(on, e.hidden, engine::Bind(this, &AdSlot::OnHidden));
    if (h & RevenuePaid) Wire(on, e.revenuePaid, engine::Bind(this, &AdSlot::OnRevenuePaid));
    if (h & Expanded) Wire(on, e.expanded, engine::Bind(this, &AdSlot::OnExpanded));
    if (h & Collapsed) Wire(on, e.collapsed, engine::Bind(this, &AdSlot::OnCollapsed));
    if (h & RewardReceived)
        Wire(on, e.rewardReceived, engine::Bind(this, &AdSlot::OnRewardReceived));
}

void AdSlot::Load() {
    Trace(rules().loadTrace);
    if (network_) network_->Load(format_, adUnitId_);
}

bool AdSlot::IsReady() const {
    return network_ && network_->IsReady(format_, adUnitId_);
}

engine::Routine AdSlot::LoadAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Load();
}

void AdSlot::Show(const std::string& type, std::function<void(bool)> completed) {
    const Rules& r = rules();
    if (!IsReady()) {
        if (r.completionTellsShown) {
            if (completed) completed(false);
        } else if (r.loadsWhenNotReady) {
            Load();
        } else {
            engine::Log::Info(std::string("No ") + r.name + " ad is ready for " + type +
                              "; nothing is shown");
        }
        return;
    }
    type_ = type;
    completed_ = std::move(completed);
    SetCapping(false);
    network_->Show(format_, adUnitId_, type);
    if (r.attemptEvent != nullptr)
        if (FirebaseManager* firebase = analytics()) (firebase->*r.attemptEvent)();
}

bool AdSlot::Mine(const std::string& id) const {
    return id == adUnitId_;
}

void AdSlot::Complete(bool result) {
    auto done = std::move(completed_);
    completed_ = nullptr;
    if (done) done(result);
}

void AdSlot::Finish() {
    const Rules& r = rules();
    // What the completion pays (an item's count, hints, points) and the count of views are one
    // write: a kill cannot keep one without the other.
    PrefManager::Transaction write;
    if (r.earnedSound != nullptr) Korvo::AudioManager::PlaySound(r.earnedSound);
    Complete(true);
    if (r.viewKey == nullptr) return;
    const int views = AdViewCounter::Increment(r.viewKey);
    write.Commit();
    if (r.milestone(views))
        if (FirebaseManager* firebase = analytics()) (firebase->*r.viewEvent)(views);
}

void AdSlot::SetAds(::AdsManager* ads) {
    ads_ = ads;
}

void AdSlot::SetCapping(bool on) const {
    if (::AdsManager* ads = ads_.get()) ads->SetIsCapping(on);
}

FirebaseManager* AdSlot::analytics() const {
    ::AdsManager* ads = ads_.get();
    return ads ? ads->Analytics() : nullptr;
}

void AdSlot::OnLoaded(const std::string& id, const sdk::AdInfo&) {
    if (!Mine(id)) return;
    retryAttempt_ = 0;
    Trace(rules().loadedTrace);
}

void AdSlot::OnLoadFailed(const std::string& id, const sdk::AdError& error) {
    if (!Mine(id)) return;
    const Rules& r = rules();
    Trace(r.loadFailedTrace);
    if (!r.retries) return;
    ++retryAttempt_;
    const float delay = RetryDelay(retryAttempt_);
    engine::Log::Info(std::string(r.name) + " load failed (" + error.message + "), retrying in " +
                      std::to_string(static_cast<int>(delay)) + " s");
    host_.StartRoutine(LoadAfter(delay));
}

void AdSlot::OnDisplayed(const std::string& id, const sdk::AdInfo&) {
    if (!Mine(id) || rules().shownEvent == nullptr) return;
    if (FirebaseManager* firebase = analytics()) rules().shownEvent(*firebase, type_);
}

void AdSlot::OnDisplayFailed(const std::string& id, const sdk::AdError& error, const sdk::AdInfo&) {
    if (!Mine(id)) return;
    engine::Log::Info(std::string(rules().name) + " failed to display: " + error.message);
    if (rules().completionTellsShown) Complete(false);
    Load();
}

void AdSlot::OnClicked(const std::string& id, const sdk::AdInfo&) {
    if (Mine(id)) Trace(rules().clickedTrace);
}

void AdSlot::OnRevenuePaid(const std::string& id, const sdk::AdInfo&) {
    if (Mine(id)) Trace(rules().revenueTrace);
}

void AdSlot::OnExpanded(const std::string& id, const sdk::AdInfo&) {
    if (Mine(id)) Trace(rules().expandedTrace);
}

void AdSlot::OnCollapsed(const std::string& id, const sdk::AdInfo&) {
    if (Mine(id)) Trace(rules().collapsedTrace);
}

void AdSlot::OnHidden(const std::string& id, const sdk::AdInfo&) {
    if (!Mine(id)) return;
    const Rules& r = rules();
    if (r.completionTellsShown)
        Finish();
    else if (completed_ && r.closedEarly != nullptr)
        // A reward not earned by now is not granted: the completion stays unrun, and the
        // player is told why.
        engine::Toast::Show(r.closedEarly, 2.5);
    Load();
    Trace(r.hiddenTrace);
    SetCapping(true);
}

void AdSlot::OnRewardReceived(const std::string& id, const sdk::AdReward&, const sdk::AdInfo&) {
    if (Mine(id)) Finish();
}

}  // namespace Korvo::Applovin
