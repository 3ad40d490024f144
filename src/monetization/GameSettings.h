#pragma once
// The game settings asset, "GameSettings" (assets/GameSettings.json, format in the README): the
// ad networks' identifiers and weights, the consent panel's privacy link, and the settings of the
// outside services the binary builds (the simulated ad network, the remote configuration address,
// the messaging topic, the store pages, the share texts).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/storage/AssetReader.h"

namespace Korvo::Strakka {

// What every ad network's record has: its weights in the draw between networks.
struct AdsProviderSettings {
    float interstitialPriority = 1.f;  // banners, interstitials, app-open; <= 0 excludes
    float rewardedPriority = 1.f;      // rewarded ads; <= 0 excludes
    bool debug = false;                // the provider's own traces
};

struct AppLovinSetting : AdsProviderSettings {
    bool enable = true;
    std::string key;  // the SDK key
    std::string bannerId, interstitialId, rewardedId, appOpenId;
    bool testMode = false;
};

struct AdsSettings {
    std::pair<int, int> minAndMaxGameOversBetweenInterstitialAds{0, 0};
    AppLovinSetting iosAppLovinSetting;
    AppLovinSetting androidAppLovinSetting;
    const AppLovinSetting& IosAppLovinSetting() const { return iosAppLovinSetting; }
    const AppLovinSetting& AndroidAppLovinSetting() const { return androidAppLovinSetting; }
};

struct DailyRewardSetting {
    bool enable = false;
    std::vector<int> rewards;
};

struct ConsentSetting {
    bool enable = true;
    bool privatePolicy = false;
    std::string privatePolicyUrl;
};

class GameSettings final {
  public:
    static constexpr const char* DEFAULT_NAME = "GameSettings";
    static constexpr const char* IOS_APP_ID = "_iosAppId";
    static constexpr const char* DAILY_REWARD_SETTING = "_dailyRewardSetting";
    static constexpr const char* CONSENT_SETTING = "_consentSetting";
    static constexpr const char* ADS_SETTINGS = "_adsSettings";

    // The asset, read through the engine's resources every time; null when it is missing or
    // malformed (the error names the file and the field).
    static const GameSettings* Default();
    static void RegisterLoader();
    static std::unique_ptr<GameSettings> Read(const nlohmann::json& json,
                                              engine::AssetReader& reader);

    const std::string& IosAppId() const { return _iosAppId; }
    const Korvo::Strakka::DailyRewardSetting& DailyRewardSetting() const {
        return _dailyRewardSetting;
    }
    const Korvo::Strakka::AdsSettings& AdsSettings() const { return _adsSettings; }
    const Korvo::Strakka::ConsentSetting& ConsentSetting() const { return _consentSetting; }

    // Service settings with this game's defaults.
    std::string androidPackage = "com.korvo.strakka";
    std::string messagingTopic = "/topics/StrakkaPromote";
    std::string remoteConfigUrl;  // empty: the shipped RemoteConfig.json
    double remoteConnectTimeout = 5.0;
    double remoteTotalTimeout = 10.0;
    std::string remoteDependencyStatus = "Available";
    std::string notificationPermission = "ask";  // ask | granted | denied | never
    std::string shareScreenshotName = "strakka_highscore.png";
    std::string shareSubject = "I challenge you to beat my high score in Strakka";
    std::string shareMessage =
        "I challenge you to beat my high score in Strakka. . Get the Strakka app from the link "
        "below. \nCheers\n\n";
    std::string shareLink = "https://play.google.com/store/apps/details?id=com.korvo.strakka";
    std::string shareChooserTitle = "Share your high score";
    std::string fileProviderAuthority = "com.korvo.strakka.fileprovider";
    // The "ads" section as written (checked by the ad network's settings when the binary reads it).
    std::string adsNetworkJson = "{}";

  private:
    std::string _iosAppId;
    Korvo::Strakka::DailyRewardSetting _dailyRewardSetting;
    Korvo::Strakka::AdsSettings _adsSettings;
    Korvo::Strakka::ConsentSetting _consentSetting;
};

}  // namespace Korvo::Strakka
