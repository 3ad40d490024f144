#pragma once
// The banner: created at the bottom centre of the screen on its first frame, then shown and
// hidden on request. A show asked for before the banner exists waits for it. Its notifications
// are traced by its slot (AdSlot).
#include "engine/core/Component.h"
#include "monetization/AdSlot.h"

namespace Korvo::Applovin {

class Banner final : public AdSlotComponent<engine::Component, sdk::AdFormat::Banner> {
  public:
    void ShowBanner();
    void HideBanner();

  protected:
    void Start() override;

  private:
    static engine::Color StripColor();

    bool created_ = false;
    bool wanted_ = false;
};

}  // namespace Korvo::Applovin
