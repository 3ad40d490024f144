#pragma once
// Interstitials: loaded at start and again after every close or failure (failed loads retry after
// 2, 4, 8 ... 64 seconds); shown on request with one completion, which runs with true when the
// ad closes and with false when none can be shown. Counts the views and reports them. The work is
// the slot's (AdSlot); this component gives it its place on the ads manager's object.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "monetization/AdSlot.h"

namespace Korvo::Applovin {

class Interstitial final : public AdSlotComponent<engine::Component, sdk::AdFormat::Interstitial> {
  public:
    void ShowInterstitialAds(const std::string& interstitialType,
                             std::function<void(bool)> completed) {
        slot_.Show(interstitialType, std::move(completed));
    }
    void LoadInterstitial() { slot_.Load(); }
    int retryAttempt() const { return slot_.retryAttempt(); }

  protected:
    void Start() override {
        slot_.Subscribe(true);
        slot_.Load();
    }
};

}  // namespace Korvo::Applovin
