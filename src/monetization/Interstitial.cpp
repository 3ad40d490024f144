/*
 * Runs one interstitial ad unit as a loop of load, show and reload, driven by the network's
 * events. Start subscribes before the first load, so the result of that load already finds its
 * handler. A failed load schedules another through a routine, while a closed ad or a failed
 * display asks for the next one at once. A show request parks its callback in Completed, and
 * OnHidden or OnDisplayFailed takes it out and runs it. The handlers act only on events that carry
 * _adUnitId.
 */
#include "monetization/Interstitial.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "monetization/AdViewCounter.h"
#include "monetization/AdsManager.h"
#include "monetization/FirebaseManager.h"

namespace Korvo::Applovin {

// The wait doubles with each failure and stops growing at the sixth: attempt 1 gives 2 s, attempt
// 3 gives 8 s, attempts 6 and 7 both give 64 s.
float Interstitial::RetryDelay(int attempt) {
    return std::pow(2.f, static_cast<float>(std::min(6, attempt)));
}

void Interstitial::Subscribe(bool on) {
    // A call that repeats the current state returns here, so no handler is added twice. Without a
    // network subscribed_ stays unchanged.
    if (!network_ || subscribed_ == on) return;
    subscribed_ = on;
    sdk::AdFormatEvents& e = network_->Events(sdk::AdFormat::Interstitial);
    // One list serves both directions, so each handler that is added is also the one removed; a
    // new event needs a single line below.
    auto wire = [on](auto& event, auto handler) {
        if (on)
            event += handler;
        else
            event -= handler;
    };
    wire(e.loaded, engine::Bind(this, &Interstitial::OnLoaded));
    wire(e.loadFailed, engine::Bind(this, &Interstitial::OnLoadFailed));
    wire(e.displayed, engine::Bind(this, &Interstitial::OnDisplayed));
    wire(e.clicked, engine::Bind(this, &Interstitial::OnClicked));
    wire(e.hidden, engine::Bind(this, &Interstitial::OnHidden));
    wire(e.displayFailed, engine::Bind(this, &Interstitial::OnDisplayFailed));
    wire(e.revenuePaid, engine::Bind(this, &Interstitial::OnRevenuePaid));
}

void Interstitial::Start() {
    Subscribe(true);
    LoadInterstitial();
}

void Interstitial::OnDestroy() {
    Subscribe(false);
}

void Interstitial::LoadInterstitial() {
    engine::Log::Info("LoadInterstitial");
    if (network_) network_->Load(sdk::AdFormat::Interstitial, _adUnitId);
}

engine::Routine Interstitial::LoadAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    LoadInterstitial();
}

void Interstitial::OnLoaded(const std::string& id, const sdk::AdInfo&) {
    if (id == _adUnitId) _retryAttempt = 0;
}

void Interstitial::OnLoadFailed(const std::string& id, const sdk::AdError& error) {
    if (id != _adUnitId) return;
    // Raised before the delay is computed, so the first failure waits 2 s and not 1.
    ++_retryAttempt;
    const float delay = RetryDelay(_retryAttempt);
    engine::Log::Info("Interstitial load failed (" + error.message + "), retrying in " +
                      std::to_string(static_cast<int>(delay)) + " s");
    StartRoutine(LoadAfter(delay));
}

void Interstitial::ShowInterstitialAds(const std::string& interstitialType,
                                       std::function<void(bool)> completed) {
    // With nothing ready the caller hears false at once, and a completion stored earlier is left
    // alone.
    if (!network_ || !network_->IsReady(sdk::AdFormat::Interstitial, _adUnitId)) {
        if (completed) completed(false);
        return;
    }
    _interstitialType = interstitialType;
    // Stored before Show, so an event raised during that call would already find it.
    Completed = std::move(completed);
    if (AdsManager* ads = AdsManager::Instance()) ads->SetIsCapping(false);
    network_->Show(sdk::AdFormat::Interstitial, _adUnitId, interstitialType);
    if (auto* firebase = Korvo::FirebaseManager::Instance())
        firebase->FirebaseEventRequestShowIntersAd();
}

void Interstitial::OnDisplayed(const std::string& id, const sdk::AdInfo&) {
    if (id != _adUnitId) return;
    if (auto* firebase = Korvo::FirebaseManager::Instance()) firebase->FirebaseEventIntersAdShown();
}

void Interstitial::OnClicked(const std::string& id, const sdk::AdInfo&) {
    if (id == _adUnitId) engine::Log::Info("OnInterstitialClickedEvent");
}

void Interstitial::OnRevenuePaid(const std::string& id, const sdk::AdInfo&) {
    if (id == _adUnitId) engine::Log::Info("OnInterstitialRevenuePaidEvent");
}

void Interstitial::OnDisplayFailed(const std::string& id, const sdk::AdError& error,
                                   const sdk::AdInfo&) {
    if (id != _adUnitId) return;
    engine::Log::Info("Interstitial failed to display: " + error.message);
    // Moved out and cleared before it runs: a completion that requests another ad can then store
    // its own without having it wiped here.
    auto done = std::move(Completed);
    Completed = nullptr;
    if (done) done(false);
    LoadInterstitial();
}

void Interstitial::OnHidden(const std::string& id, const sdk::AdInfo&) {
    if (id != _adUnitId) return;
    auto done = std::move(Completed);
    Completed = nullptr;
    if (done) done(true);
    LoadInterstitial();
    engine::Log::Info("OnInterstitialHiddenEvent");
    // Ends the pause in capping that ShowInterstitialAds began.
    if (AdsManager* ads = AdsManager::Instance()) ads->SetIsCapping(true);
    // Counted on close, so an ad that failed to display adds no view.
    const int views = AdViewCounter::Increment("InterView");
    if (AdViewCounter::IsInterMilestone(views)) {
        if (auto* firebase = Korvo::FirebaseManager::Instance())
            firebase->FirebaseEventIntersView(views);
    }
}

}  // namespace Korvo::Applovin
