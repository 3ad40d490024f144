#include "monetization/Banner.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "progress/ResourceManager.h"
#include "progress/Theme.h"

namespace Korvo::Applovin {

void Banner::Start() {
    const auto& network = slot_.network();
    if (!network) return;
    network->CreateBanner(adUnitId());
    network->SetBannerExtraParameter(adUnitId(), "adaptive_banner", "false");
    network->SetBannerBackgroundColor(adUnitId(), StripColor());
    slot_.Subscribe(true);
    created_ = true;
    if (wanted_) network->ShowBanner(adUnitId());
}

// The strip around the banner in the theme's own banner colour (black without a theme).
engine::Color Banner::StripColor() {
    const auto* shop = ResourceManager::ShopItemScriptObject();
    const Korvo::Strakka::Theme* theme = shop ? shop->Theme() : nullptr;
    return theme ? theme->bannerColor : engine::Color{0.f, 0.f, 0.f, 1.f};
}

void Banner::ShowBanner() {
    wanted_ = true;
    const auto& network = slot_.network();
    if (!network || !created_) return;
    // A theme picked since the last show colours the strip from now on.
    network->SetBannerBackgroundColor(adUnitId(), StripColor());
    network->ShowBanner(adUnitId());
}

void Banner::HideBanner() {
    wanted_ = false;
    if (slot_.network() && created_) slot_.network()->HideBanner(adUnitId());
}

}  // namespace Korvo::Applovin
