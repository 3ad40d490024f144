#include "monetization/Banner.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "progress/ResourceManager.h"
#include "progress/Theme.h"

namespace Korvo::Applovin {

void Banner::Start() {
    if (!network_) return;
    network_->CreateBanner(_adUnitId);
    network_->SetBannerExtraParameter(_adUnitId, "adaptive_banner", "false");
    network_->SetBannerBackgroundColor(_adUnitId, StripColor());
    sdk::AdFormatEvents& e = network_->Events(sdk::AdFormat::Banner);
    e.loaded += engine::Bind(this, &Banner::OnBannerAdLoadedEvent);
    e.loadFailed += engine::Bind(this, &Banner::OnBannerAdLoadFailedEvent);
    e.clicked += engine::Bind(this, &Banner::OnBannerAdClickedEvent);
    e.revenuePaid += engine::Bind(this, &Banner::OnBannerAdRevenuePaidEvent);
    e.expanded += engine::Bind(this, &Banner::OnBannerAdExpandedEvent);
    e.collapsed += engine::Bind(this, &Banner::OnBannerAdCollapsedEvent);
    created_ = true;
    if (wanted_) network_->ShowBanner(_adUnitId);
}

void Banner::OnDestroy() {
    if (!network_ || !created_) return;
    sdk::AdFormatEvents& e = network_->Events(sdk::AdFormat::Banner);
    e.loaded -= engine::Bind(this, &Banner::OnBannerAdLoadedEvent);
    e.loadFailed -= engine::Bind(this, &Banner::OnBannerAdLoadFailedEvent);
    e.clicked -= engine::Bind(this, &Banner::OnBannerAdClickedEvent);
    e.revenuePaid -= engine::Bind(this, &Banner::OnBannerAdRevenuePaidEvent);
    e.expanded -= engine::Bind(this, &Banner::OnBannerAdExpandedEvent);
    e.collapsed -= engine::Bind(this, &Banner::OnBannerAdCollapsedEvent);
}

// The strip around the banner in the theme's own banner colour (black without a theme).
engine::Color Banner::StripColor() {
    const auto* shop = ResourceManager::ShopItemScriptObject();
    const Korvo::Strakka::Theme* theme = shop ? shop->Theme() : nullptr;
    return theme ? theme->bannerColor : engine::Color{0.f, 0.f, 0.f, 1.f};
}

void Banner::ShowBanner() {
    wanted_ = true;
    if (!network_ || !created_) return;
    // A theme picked since the last show colours the strip from now on.
    network_->SetBannerBackgroundColor(_adUnitId, StripColor());
    network_->ShowBanner(_adUnitId);
}

void Banner::HideBanner() {
    wanted_ = false;
    if (network_ && created_) network_->HideBanner(_adUnitId);
}

void Banner::OnBannerAdLoadedEvent(const std::string&, const sdk::AdInfo&) {
    engine::Log::Info("OnBannerAdLoadedEvent");
}
void Banner::OnBannerAdLoadFailedEvent(const std::string&, const sdk::AdError&) {
    engine::Log::Info("OnBannerAdLoadFailedEvent");
}
void Banner::OnBannerAdClickedEvent(const std::string&, const sdk::AdInfo&) {
    engine::Log::Info("OnBannerAdClickedEvent");
}
void Banner::OnBannerAdRevenuePaidEvent(const std::string&, const sdk::AdInfo&) {
    engine::Log::Info("OnBannerAdRevenuePaidEvent");
}
void Banner::OnBannerAdExpandedEvent(const std::string&, const sdk::AdInfo&) {
    engine::Log::Info("OnBannerAdExpandedEvent");
}
void Banner::OnBannerAdCollapsedEvent(const std::string&, const sdk::AdInfo&) {
    engine::Log::Info("OnBannerAdCollapsedEvent");
}

}  // namespace Korvo::Applovin
