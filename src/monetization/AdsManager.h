#pragma once
// The one entry point for advertising: a table of providers with their weights, one drawn by
// weighted chance for each request, and the capping period that keeps interstitials away for a
// while after a full-screen ad and after the app-open request at start-up. Stores the player's
// answer to the consent question. One instance, surviving scene loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Stopwatch.h"
#include "framework/MonoSingleton.h"
#include "monetization/GameSettings.h"
#include "monetization/IAdsProvider.h"
#include "sdk/IAdNetwork.h"

namespace Korvo {
class FirebaseManager;
class MyRemoteConfig;
}  // namespace Korvo

class AdsManager final : public Korvo::MonoSingleton<AdsManager> {
  public:
    // The network the ad components are built over; without one Init adds no provider.
    void SetNetwork(std::shared_ptr<sdk::IAdNetwork> network) { network_ = std::move(network); }
    const std::shared_ptr<sdk::IAdNetwork>& Network() const { return network_; }
    // Where the ad formats report attempts, views and shown ads; none reports nothing.
    void SetAnalytics(Korvo::FirebaseManager* analytics);
    Korvo::FirebaseManager* Analytics() const { return analytics_.get(); }
    // Starts the draw between providers over from `seed`: the game seeds it like the network it
    // feeds, so a run with the same seed repeats.
    void SetDrawSeed(std::uint32_t seed) { random_.seed(seed); }

    static void ShowBanner();
    static void HideBanner();
    static void ShowInterstitial(const std::string& interstitialType,
                                 std::function<void(bool)> completed);
    static void ShowReward(const std::string& rewardType, std::function<void(bool)> completed);
    static void ShowOpen();
    // The app-open ad, asked for once per run: by the splash as it ends, or by a scene entered
    // without a splash.
    static void ShowOpenOnce();
    static bool IsVideoAvailable();
    static bool IsInterstitialAvailable();

    // Whether the player answered the consent question, and the answer.
    static bool HaveSetupConsent();
    static bool ConsentActive();
    static void SetConsentActive(bool value);

    void Init();
    bool Initialized() const { return initialized_; }
    // Adds a provider with its weights (Init adds the mediation network's).
    void AddProvider(std::shared_ptr<IAdsProvider> provider,
                     const Korvo::Strakka::AdsProviderSettings& settings);

    bool IsCapping() const { return _isCapping; }
    void SetIsCapping(bool value);
    bool InterAdIsReady() const;
    engine::Stopwatch& sw() { return sw_; }
    // The length of the next capping period, in seconds (read afresh on every use).
    float _cappingValue() const;
    bool startCapping() const { return _startCapping; }

    // Index of the item a draw of `r` (0..sum of the weights) picks: the first whose running sum
    // reaches r; the first item when none does.
    static std::size_t GetRandomWithPriority(const std::vector<float>& probabilities, float r);

    // The hide operation of the provider that showed the last banner.
    static std::function<void()>& HideBannerAction();

  protected:
    void Awake() override;

  private:
    struct Entry {
        std::shared_ptr<IAdsProvider> provider;
        Korvo::Strakka::AdsProviderSettings settings;
    };
    // A provider's weight for a format, and whether it takes a request of it now.
    static float Weight(const Entry& e, sdk::AdFormat format);
    static bool Qualifies(const Entry& e, sdk::AdFormat format);
    // The qualifying provider drawn for a request of `format`, or null (with a trace saying why).
    IAdsProvider* Pick(sdk::AdFormat format, const std::string& request);
    // Whether some provider takes a request of `format` now.
    static bool AnyAvailable(sdk::AdFormat format);
    engine::Routine AutoCapping(float cappingValue);
    Korvo::MyRemoteConfig* _myRemoteConfig() const;

    bool initialized_ = false;
    std::vector<Entry> _providerVsSettings;
    bool _startCapping = true;
    bool _isCapping = false;
    engine::Stopwatch sw_;
    std::shared_ptr<sdk::IAdNetwork> network_;
    engine::Ref<Korvo::FirebaseManager> analytics_;
    std::mt19937 random_{1};
};
