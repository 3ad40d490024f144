#pragma once
// The three remote values, fetched once per run: the lengths of the first and of later capping
// periods, and the switch for ads and the connectivity check. When they arrive the ads switch is
// stored under "EnableAds" and, with ads on, the ads manager is initialised and the banner shown
// once the player is past the menu. When no values come (a failed fetch) and the consent
// question was answered before, the ads manager is initialised all the same. One instance; it
// does not survive scene loads.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/MonoSingleton.h"
#include "sdk/IRemoteConfigService.h"

class AdsManager;

namespace Korvo {

class MyRemoteConfig final : public MonoSingleton<MyRemoteConfig> {
  public:
    static constexpr const char* START_CAPPING = "start_capping";
    static constexpr const char* INTER_CAPPING = "inter_capping";
    static constexpr const char* CHECK_INTERNET = "check_internet";
    // Capping periods are accepted from 0 seconds to a day.
    static constexpr double kMaxCappingSeconds = 86400.0;

    // Set before the component is created (inside a build scope): Init runs at creation.
    void SetService(std::shared_ptr<sdk::IRemoteConfigService> service) {
        service_ = std::move(service);
    }
    // Whether the game is past its idle state (the menu has been reached).
    void SetGameStateReady(std::function<bool()> ready) { gameStateReady_ = std::move(ready); }
    // The ads manager the arriving values initialise (none: the values only are stored).
    void SetAdsManager(::AdsManager* ads);

    bool Initialized() const { return initialized_; }
    void Init();
    void FetchDataAsync();
    void FetchingData() { FetchDataAsync(); }

    float startCapping = 120.f;
    float interCapping = 120.f;
    bool checkInternet = true;
    std::map<int, int> levelIndexDict;
    bool remoteValueLoadCompleted = false;
    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;

  protected:
    void Awake() override;

  private:
    void OnDependencies(sdk::DependencyStatus status);
    void OnFetched(sdk::TaskOutcome outcome);
    void Load();
    // The sequence stopped without values (dependencies, a failed or pending fetch).
    void EndedWithoutValues();

    bool initialized_ = false;
    std::shared_ptr<sdk::IRemoteConfigService> service_;
    std::function<bool()> gameStateReady_;
    engine::Ref<::AdsManager> ads_;
    // Lets continuations that arrive after this component is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  public:
    ~MyRemoteConfig() override { *alive_ = false; }
};

}  // namespace Korvo
