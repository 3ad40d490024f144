#pragma once
// A stand-in mediation network. Loads answer after the set latency, filled or failed by the set
// rates (drawn from a seeded generator, so a run can be repeated). A shown full-screen ad is an
// overlay above everything in the window: "Advertisement", the placement, a countdown and a
// close control. A rewarded ad grants its reward when the countdown ends; closed before that it
// grants nothing. With autoClose every full-screen ad closes by itself at the end. The banner is
// a strip at the bottom of the screen, as high as the adaptive height for the screen's width.
// Notifications are posted to the main-thread dispatcher, so they arrive at the start of the
// next frame, never inside the call that caused them.
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Ref.h"
#include "engine/render/ScreenOverlay.h"
#include "sdk/AdNetworkSettings.h"
#include "sdk/IAdNetwork.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

class AdNetworkTicker;

class SimulatedAdNetwork final : public IAdNetwork, private engine::ScreenOverlay {
  public:
    SimulatedAdNetwork(engine::MainThreadDispatcher& mainThread, AdNetworkSettings settings);
    ~SimulatedAdNetwork() override;

    void SetSdkKey(const std::string& key) override { key_ = key; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void CreateBanner(const std::string& adUnitId) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& name,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    float GetAdaptiveBannerHeight(float widthPixels) const override;

    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement) override;

    // Advances loads and the ad on screen by `seconds` of unscaled time (every frame).
    void Tick(double seconds);

    const AdNetworkSettings& settings() const { return settings_; }
    const std::string& sdkKey() const { return key_; }
    // The full-screen ad on screen now, if any.
    bool IsShowing() const { return showing_.active; }
    AdFormat ShowingFormat() const { return showing_.info.format; }
    double SecondsLeft() const;
    // What the close control does (also the end of an automatic close).
    void Close();
    bool BannerVisible() const;
    // The banner strip in screen pixels (origin bottom-left); empty when no banner shows.
    float BannerHeightOnScreen() const;

  private:
    struct Slot {
        enum class State { Idle, Loading, Ready } state = State::Idle;
        double answerAt = 0.0;
    };
    struct BannerState {
        bool visible = false;
        bool loaded = false;
        engine::Color background = engine::Color::Black();
        std::map<std::string, std::string> extras;
    };
    struct Showing {
        bool active = false;
        AdInfo info;
        double elapsed = 0.0;
        bool rewarded = false;
        engine::Ref<engine::GameObject> layer;
        engine::Ref<engine::Text> countdown;
    };

    void EnsureTicker();
    double Draw();
    AdInfo Info(AdFormat format, const std::string& adUnitId, const std::string& placement) const;
    void Post(std::function<void()> notification);
    void OpenOverlay();
    void UpdateCountdown();

    int overlayOrder() const override { return 29000; }
    void DrawOverlay(engine::RenderDevice& device, float screenWidth, float screenHeight) override;
    // True while the banner is the one last drawn (its size follows the counted screen size).
    bool changesCounted() const override;

    engine::MainThreadDispatcher& mainThread_;
    AdNetworkSettings settings_;
    std::mt19937 random_;
    std::string key_;
    bool initialized_ = false;
    double now_ = 0.0;
    std::map<std::pair<int, std::string>, Slot> slots_;
    std::map<std::string, BannerState> banners_;
    std::string visibleBanner_;
    struct Timed {
        double at;
        std::function<void()> fire;
    };
    std::vector<Timed> timers_;
    Showing showing_;
    // What the banner strip was last drawn from.
    struct DrawnBanner {
        std::string unit, network;
        bool loaded = false;
        engine::Color background;
    } drawn_;
    engine::Ref<AdNetworkTicker> ticker_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk
