/*
 * Fetches the remote values through a chain of asynchronous steps: dependency check, defaults,
 * fetch, activation, and then Load, which copies the values into the fields. Each step starts the
 * next from its continuation. A chain that stops early goes to EndedWithoutValues, which can still
 * start the ads from the stored switch. Init marks itself done before it looks for the service, so
 * a service set after that call does not start the chain.
 */
#include "monetization/MyRemoteConfig.h"

#include "engine/core/Log.h"
#include "monetization/AdsManager.h"
#include "progress/ResourceManager.h"

namespace Korvo {

void MyRemoteConfig::Awake() {
    MonoSingleton::Awake();
    // Only the accepted instance goes on, so a duplicate starts no fetch of its own.
    if (!IsInstance()) return;
    Init();
}

void MyRemoteConfig::Init() {
    if (initialized_) return;
    initialized_ = true;
    if (!service_) {
        engine::Log::Info(std::string("Could not resolve all Firebase dependencies: ") +
                          sdk::DependencyStatusName(dependencyStatus));
        EndedWithoutValues();
        return;
    }
    // The rules are in place before the fetch begins, with both capping lengths limited to the
    // range from 0 to kMaxCappingSeconds.
    service_->SetRules({{START_CAPPING, sdk::RemoteKeyRule::Kind::Number, 0.0, kMaxCappingSeconds},
                        {INTER_CAPPING, sdk::RemoteKeyRule::Kind::Number, 0.0, kMaxCappingSeconds},
                        {CHECK_INTERNET, sdk::RemoteKeyRule::Kind::Bool, 0.0, 0.0}});
    // The continuation owns a share of the alive_ flag, so the flag can be read even after the
    // component is destroyed. It has to be tested before any member is used.
    service_->CheckAndFixDependenciesAsync([this, alive = alive_](sdk::DependencyStatus status) {
        if (*alive) OnDependencies(status);
    });
}

void MyRemoteConfig::OnDependencies(sdk::DependencyStatus status) {
    dependencyStatus = status;
    if (status != sdk::DependencyStatus::Available) {
        engine::Log::Info(std::string("Could not resolve all Firebase dependencies: ") +
                          sdk::DependencyStatusName(status));
        EndedWithoutValues();
        return;
    }
    // No defaults are handed over; until Load runs, the fields keep their initial values, such as
    // 120 s for both capping periods.
    service_->SetDefaultsAsync({}, [this, alive = alive_] {
        if (!*alive) return;
        engine::Log::Info("REMOTE CONFIG READY!");
        FetchDataAsync();
    });
}

void MyRemoteConfig::FetchDataAsync() {
    if (!service_) return;
    engine::Log::Info("Fetching data...");
    service_->FetchAsync(0.0, [this, alive = alive_](sdk::TaskOutcome outcome) {
        if (*alive) OnFetched(outcome);
    });
}

void MyRemoteConfig::OnFetched(sdk::TaskOutcome outcome) {
    // The outcome only picks the log line. What happens next depends on the service's last fetch
    // status.
    if (outcome == sdk::TaskOutcome::Canceled)
        engine::Log::Info("Fetch canceled.");
    else if (outcome == sdk::TaskOutcome::Faulted)
        engine::Log::Info("Fetch encountered an error");
    else
        engine::Log::Info("Fetch completed success");
    switch (service_->LastFetchStatus()) {
        case sdk::FetchStatus::Success:
            // Load has to wait for the activation to end, but it runs whatever the reported bool
            // is.
            service_->ActivateAsync([this, alive = alive_](bool) {
                if (*alive) Load();
            });
            return;
        case sdk::FetchStatus::Failure:
            engine::Log::Info("Fetch failed!");
            EndedWithoutValues();
            return;
        case sdk::FetchStatus::Pending:
            engine::Log::Info("Lasted fetch call still pending");
            EndedWithoutValues();
            return;
    }
}

void MyRemoteConfig::SetAdsManager(::AdsManager* ads) {
    ads_ = ads;
}

void MyRemoteConfig::EndedWithoutValues() {
    // The run gets no remote values. When the consent question was answered in an earlier run,
    // no answer is coming to initialise the ads either: without this, hints bought with a
    // rewarded ad and every interstitial would stay off for the whole run. The stored "EnableAds"
    // keeps deciding the banner and the interstitials.
    if (!AdsManager::HaveSetupConsent()) return;  // the consent panel's answer will
    AdsManager* ads = ads_.get();
    // Ads that are already running are left alone, so a later fetch that fails does not initialise
    // them again.
    if (ads == nullptr || ads->Initialized()) return;
    engine::Log::Info("No remote values this run: ads start with the stored switch");
    ads->Init();
    if (gameStateReady_ && gameStateReady_()) AdsManager::ShowBanner();
}

void MyRemoteConfig::Load() {
    startCapping = static_cast<float>(service_->GetDouble(START_CAPPING));
    interCapping = static_cast<float>(service_->GetDouble(INTER_CAPPING));
    checkInternet = service_->GetBool(CHECK_INTERNET);
    remoteValueLoadCompleted = true;
    // The switch is stored even when no ads manager is set. Turned off, it skips both Init and the
    // banner.
    ResourceManager::SetEnableAds(checkInternet);
    if (checkInternet) {
        if (AdsManager* ads = ads_.get()) {
            ads->Init();
            // An unset gameStateReady_ counts as not ready, so no banner is requested here.
            if (gameStateReady_ && gameStateReady_()) AdsManager::ShowBanner();
        }
    }
    engine::Log::Info("Remote data loaded, last fetch time: " + service_->FetchTime());
}

}  // namespace Korvo
