#pragma once
// The banner: created at the bottom centre of the screen on its first frame, then shown and
// hidden on request. A show asked for before the banner exists waits for it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "sdk/IAdNetwork.h"

namespace Korvo::Applovin {

class Banner final : public engine::Component {
  public:
    const std::string& adUnitId() const { return _adUnitId; }
    void SetAdUnitId(std::string id) { _adUnitId = std::move(id); }
    void SetNetwork(std::shared_ptr<sdk::IAdNetwork> network) { network_ = std::move(network); }

    void ShowBanner();
    void HideBanner();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    static engine::Color StripColor();
    void OnBannerAdLoadedEvent(const std::string& id, const sdk::AdInfo& info);
    void OnBannerAdLoadFailedEvent(const std::string& id, const sdk::AdError& error);
    void OnBannerAdClickedEvent(const std::string& id, const sdk::AdInfo& info);
    void OnBannerAdRevenuePaidEvent(const std::string& id, const sdk::AdInfo& info);
    void OnBannerAdExpandedEvent(const std::string& id, const sdk::AdInfo& info);
    void OnBannerAdCollapsedEvent(const std::string& id, const sdk::AdInfo& info);

    std::string _adUnitId;
    std::shared_ptr<sdk::IAdNetwork> network_;
    bool created_ = false;
    bool wanted_ = false;
};

}  // namespace Korvo::Applovin
