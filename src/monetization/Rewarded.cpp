/*
 * Keeps a rewarded ad loaded and runs the caller's completion from the reward event, not from the
 * close. ShowRewardedAd parks the completion, and OnRewardReceived takes it out and runs it inside
 * a preference transaction. OnHidden then uses whether it is still there to tell an early close
 * from an earned reward. A close or a failed display loads the next ad at once, a failed load only
 * after a delay.
 */
#include "monetization/Rewarded.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/platform/Toast.h"
#include "framework/AudioManager.h"
#include "monetization/AdViewCounter.h"
#include "monetization/AdsManager.h"
#include "monetization/FirebaseManager.h"
#include "monetization/Interstitial.h"
#include "progress/PrefManager.h"

namespace Korvo::Applovin {

void Rewarded::Subscribe(bool on) {
    // Leaves when the state already matches, so a repeated call neither doubles the handlers nor
    // removes them twice.
    if (!network_ || subscribed_ == on) return;
    subscribed_ = on;
    sdk::AdFormatEvents& e = network_->Events(sdk::AdFormat::Rewarded);
    auto wire = [on](auto& event, auto handler) {
        if (on)
            event += handler;
        else
            event -= handler;
    };
    wire(e.loaded, engine::Bind(this, &Rewarded::OnLoaded));
    wire(e.loadFailed, engine::Bind(this, &Rewarded::OnLoadFailed));
    wire(e.displayed, engine::Bind(this, &Rewarded::OnDisplayed));
    wire(e.clicked, engine::Bind(this, &Rewarded::OnClicked));
    wire(e.revenuePaid, engine::Bind(this, &Rewarded::OnRevenuePaid));
    wire(e.hidden, engine::Bind(this, &Rewarded::OnHidden));
    wire(e.displayFailed, engine::Bind(this, &Rewarded::OnDisplayFailed));
    wire(e.rewardReceived, engine::Bind(this, &Rewarded::OnRewardReceived));
}

void Rewarded::Start() {
    MyBehaviour::Start();
    Subscribe(true);
    LoadRewardedAd();
}

void Rewarded::OnDestroy() {
    Subscribe(false);
}

void Rewarded::LoadRewardedAd() {
    if (network_) network_->Load(sdk::AdFormat::Rewarded, _adUnitId);
}

engine::Routine Rewarded::LoadAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    LoadRewardedAd();
}

void Rewarded::OnLoaded(const std::string& id, const sdk::AdInfo&) {
    // A successful load ends the run of failures, so the next failure waits 2 s again.
    if (id == _adUnitId) _retryAttempt = 0;
}

void Rewarded::OnLoadFailed(const std::string& id, const sdk::AdError& error) {
    if (id != _adUnitId) return;
    ++_retryAttempt;
    // Uses the same back-off as interstitials: the third failure in a row waits 8 s.
    const float delay = Interstitial::RetryDelay(_retryAttempt);
    engine::Log::Info("Rewarded load failed (" + error.message + "), retrying in " +
                      std::to_string(static_cast<int>(delay)) + " s");
    StartRoutine(LoadAfter(delay));
}

void Rewarded::ShowRewardedAd(const std::string& rewardType, std::function<void(bool)> completed) {
    // Checked before anything is stored, so a refused request leaves the earlier completion and
    // reward type as they were.
    if (!network_ || !network_->IsReady(sdk::AdFormat::Rewarded, _adUnitId)) {
        engine::Log::Info("No rewarded ad is ready for " + rewardType + "; nothing is shown");
        return;
    }
    // Kept for OnDisplayed, which passes it on to Firebase.
    _rewardType = rewardType;
    Completed = std::move(completed);
    if (AdsManager* ads = AdsManager::Instance()) ads->SetIsCapping(false);
    network_->Show(sdk::AdFormat::Rewarded, _adUnitId, rewardType);
    if (auto* firebase = Korvo::FirebaseManager::Instance())
        firebase->FirebaseEventRequestShowRewardAd();
}

void Rewarded::OnDisplayed(const std::string& id, const sdk::AdInfo&) {
    if (id != _adUnitId) return;
    if (auto* firebase = Korvo::FirebaseManager::Instance())
        firebase->FirebaseEventRewardAdShown(_rewardType);
}

// Click and revenue events are subscribed like the others but have no effect here.
void Rewarded::OnClicked(const std::string&, const sdk::AdInfo&) {}
void Rewarded::OnRevenuePaid(const std::string&, const sdk::AdInfo&) {}

void Rewarded::OnRewardReceived(const std::string& id, const sdk::AdReward&, const sdk::AdInfo&) {
    if (id != _adUnitId) return;
    // Taken out before it runs, so a repeated reward event finds no completion to run again and
    // OnHidden sees that the reward was earned.
    auto done = std::move(Completed);
    Completed = nullptr;
    // What the reward pays (an item's count, hints, points) and the count of rewards earned are
    // one write: a kill cannot keep one without the other.
    PrefManager::Transaction reward;
    Korvo::AudioManager::PlaySound("Reward");
    // A request made without a completion pays nothing here, but its view is still counted.
    if (done) done(true);
    const int views = AdViewCounter::Increment("RewardView");
    reward.Commit();
    // Tested after the commit, so the milestone is reported only once the reward and its count
    // have been handed over for writing.
    if (AdViewCounter::IsRewardMilestone(views)) {
        if (auto* firebase = Korvo::FirebaseManager::Instance())
            firebase->FirebaseEventRewardsView(views);
    }
}

void Rewarded::OnHidden(const std::string& id, const sdk::AdInfo&) {
    if (id != _adUnitId) return;
    // A reward not earned by now is not granted: the completion stays unrun, and the player is
    // told why.
    if (Completed) engine::Toast::Show(kWatchToTheEnd, 2.5);
    // The next ad is requested whether or not the reward was earned.
    LoadRewardedAd();
    // Capping was switched off when the ad was requested and resumes with the close.
    if (AdsManager* ads = AdsManager::Instance()) ads->SetIsCapping(true);
}

void Rewarded::OnDisplayFailed(const std::string& id, const sdk::AdError&, const sdk::AdInfo&) {
    if (id == _adUnitId) LoadRewardedAd();
}

}  // namespace Korvo::Applovin
