#pragma once
// The ad mediation network the game talks to: an SDK key and initialisation, a banner, and
// full-screen interstitial, rewarded and app-open ads that are loaded, asked whether they are
// ready and shown. Every notification is raised on the main thread.
#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"

namespace sdk {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
// How many formats there are: the size of every table keyed by the format.
inline constexpr std::size_t kAdFormatCount = static_cast<std::size_t>(AdFormat::AppOpen) + 1;

// "BANNER", "INTER", "REWARDED", "APPOPEN": the format names revenue reports carry.
const char* AdFormatName(AdFormat format);

struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    AdFormat format = AdFormat::Banner;
    double revenue = 0.0;  // US dollars for this impression
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The notifications of one ad format; each carries the ad unit identifier first.
struct AdFormatEvents {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const AdError&> loadFailed;
    engine::Event<const std::string&, const AdInfo&> displayed;
    engine::Event<const std::string&, const AdError&, const AdInfo&> displayFailed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> hidden;
    engine::Event<const std::string&, const AdInfo&> revenuePaid;
    // Banners only.
    engine::Event<const std::string&, const AdInfo&> expanded;
    engine::Event<const std::string&, const AdInfo&> collapsed;
    // Rewarded ads only.
    engine::Event<const std::string&, const AdReward&, const AdInfo&> rewardReceived;
};

class IAdNetwork {
  public:
    virtual ~IAdNetwork() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    engine::Event<> sdkInitialized;

    virtual void CreateBanner(const std::string& adUnitId) = 0;  // bottom centre
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& name,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // The height in pixels of an adaptive banner for a screen `widthPixels` wide.
    virtual float GetAdaptiveBannerHeight(float widthPixels) const = 0;

    // Interstitial, rewarded and app-open ads.
    virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
    // `placement` only labels the ad (its overlay shows it; reports carry it).
    virtual void Show(AdFormat format, const std::string& adUnitId,
                      const std::string& placement = {}) = 0;

    AdFormatEvents& Events(AdFormat format) { return events_[static_cast<std::size_t>(format)]; }

  private:
    std::array<AdFormatEvents, kAdFormatCount> events_;
};

}  // namespace sdk
