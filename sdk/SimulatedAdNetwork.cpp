/*
 * Plays the life of ads without any server: seeded chance draws decide whether a load or a display
 * succeeds, and timers on a private clock deliver the outcome. Tick drives everything: it advances
 * that clock, fires due timers and counts down the ad on screen. A full-screen ad goes through
 * Load, Show and Close, with one slot per format and unit and one ad on screen at a time. Banners
 * have their own entries and are painted by DrawOverlay. Listeners hear of results through Post,
 * on a later turn of the main thread and not inside the call that caused them.
 */
#include "sdk/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusCancel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "sdk/AdNetworkTicker.h"
#include "sdk/ServiceCard.h"

namespace sdk {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
    }
    return "UNKNOWN";
}

namespace {
// Error codes in the style of mediation SDKs: no fill, a network failure, nothing to show.
constexpr int kNoFill = 204;
constexpr int kNetworkError = -1009;
// Used both when nothing is loaded and when another ad is on screen; the message tells the two
// apart.
constexpr int kNotReady = -24;
constexpr int kDisplayFailed = -23;
}  // namespace

// The seed is read from settings_ because the parameter has been moved from by then, so settings_
// must be declared before random_. The same seed and the same order of calls repeat the same
// draws.
SimulatedAdNetwork::SimulatedAdNetwork(engine::MainThreadDispatcher& mainThread,
                                       AdNetworkSettings settings)
    : mainThread_(mainThread), settings_(std::move(settings)), random_(settings_.seed) {}

// The ticker sits on an object that survives scene loads and can outlive this network, so it must
// drop its pointer here.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    if (ticker_) ticker_->SetNetwork(nullptr);
    // The base class leaves the overlay list of a running engine; without one there is none.
}

// Does nothing once a ticker exists. Without a running engine none is made, and the next call that
// needs one tries again.
void SimulatedAdNetwork::EnsureTicker() {
    if (ticker_ || engine::Engine::TryCurrent() == nullptr) return;
    engine::GameObject* go = engine::GameObject::Create("IAdNetwork");
    engine::Object::DontDestroyOnLoad(go);
    ticker_ = go->AddComponent<AdNetworkTicker>();
    ticker_->SetNetwork(this);
}

// The result is at least 0 and below 1, so a test of the form "draw < rate" never holds for a rate
// of 0 and holds every time for a rate of 1.
double SimulatedAdNetwork::Draw() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

AdInfo SimulatedAdNetwork::Info(AdFormat format, const std::string& adUnitId,
                                const std::string& placement) const {
    AdInfo info;
    info.adUnitId = adUnitId;
    info.networkName = settings_.networkName;
    info.placement = placement;
    info.format = format;
    info.revenue = settings_.revenue;
    return info;
}

// Notifications carry `this` or references to event sets, so they must not run after destruction;
// the weak pointer to alive_ tells them. Because they are queued, a listener can call Load or Show
// without re-entering the method that reported to it.
void SimulatedAdNetwork::Post(std::function<void()> notification) {
    // A notification still queued when the network goes away is dropped, not delivered.
    mainThread_.Post([alive = std::weak_ptr<int>(alive_), n = std::move(notification)] {
        if (alive.lock()) n();
    });
}

// A missing key only logs a warning. initialized_ turns true after loadLatency seconds of Tick
// time, not when this returns.
void SimulatedAdNetwork::InitializeSdk() {
    EnsureTicker();
    if (key_.empty()) engine::Log::Warning("Ad network: initialised without an SDK key");
    timers_.push_back({now_ + settings_.loadLatency, [this] {
                           initialized_ = true;
                           Post([this] { sdkInitialized.Invoke(); });
                       }});
}

void SimulatedAdNetwork::CreateBanner(const std::string& adUnitId) {
    EnsureTicker();
    // Makes the entry at once, so ShowBanner can find the banner while it is still loading. An
    // existing entry keeps its colour and extras.
    banners_[adUnitId];
    // The outcome is settled now and reported later. The second draw happens only if the first
    // passes: with a failure rate of 0.1 and a fill rate of 0.8, a draw of 0.05 fails alone, while
    // 0.5 followed by 0.85 fails on the fill. Either way listeners get "no fill".
    const bool fails = Draw() < settings_.loadFailureRate || Draw() >= settings_.fillRate;
    timers_.push_back(
        {now_ + settings_.loadLatency, [this, adUnitId, fails] {
             AdFormatEvents& e = Events(AdFormat::Banner);
             if (fails) {
                 Post([&e, adUnitId] { e.loadFailed.Invoke(adUnitId, {kNoFill, "no fill"}); });
                 return;
             }
             banners_[adUnitId].loaded = true;
             const AdInfo info = Info(AdFormat::Banner, adUnitId, {});
             Post([&e, adUnitId, info] { e.loaded.Invoke(adUnitId, info); });
             // A banner shown before it had loaded was not paid for in ShowBanner, so its
             // impression is counted here.
             if (banners_[adUnitId].visible) {
                 Post([&e, adUnitId, info] { e.revenuePaid.Invoke(adUnitId, info); });
             }
         }});
}

// Creates the entry if the unit is new, so parameters may be set before CreateBanner; the
// background colour works the same way.
void SimulatedAdNetwork::SetBannerExtraParameter(const std::string& adUnitId,
                                                 const std::string& name,
                                                 const std::string& value) {
    banners_[adUnitId].extras[name] = value;
}

void SimulatedAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId,
                                                  engine::Color color) {
    banners_[adUnitId].background = color;
}

// One banner is in view at a time: showing another unit hides the previous one. Showing the banner
// already in view pays nothing again.
void SimulatedAdNetwork::ShowBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) {
        engine::Log::Warning("Ad network: ShowBanner for \"" + adUnitId + "\", never created");
        return;
    }
    if (!visibleBanner_.empty() && visibleBanner_ != adUnitId)
        banners_[visibleBanner_].visible = false;
    // A loaded banner coming into view is an impression.
    if (it->second.loaded && !it->second.visible) {
        const AdInfo info = Info(AdFormat::Banner, adUnitId, {});
        AdFormatEvents& e = Events(AdFormat::Banner);
        Post([&e, adUnitId, info] { e.revenuePaid.Invoke(adUnitId, info); });
    }
    it->second.visible = true;
    visibleBanner_ = adUnitId;
    engine::ScreenOverlay::Register(this);
}

void SimulatedAdNetwork::HideBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) it->second.visible = false;
    // Hiding a unit that is not the one in view leaves the overlay registered for the one that is.
    if (visibleBanner_ == adUnitId) {
        visibleBanner_.clear();
        engine::ScreenOverlay::Unregister(this);
    }
}

// A 1080-pixel width at 480 dpi has density 3 and is 360 dp wide; 360 / 6.4 = 56.25 rounds to 56
// dp, which is 168 pixels. Widths of 320 dp or less give 50 dp, and 600 dp is already capped at
// 90. Without an engine the density is 1.
float SimulatedAdNetwork::GetAdaptiveBannerHeight(float widthPixels) const {
    // Density-independent: 50 dp on phones, growing with the width up to 90 dp on tablets.
    const engine::Engine* e = engine::Engine::TryCurrent();
    const float density = (e ? e->dpi() : 160.f) / 160.f;
    const float widthDp = std::max(0.f, widthPixels) / density;
    const float heightDp = std::clamp(std::round(widthDp / 6.4f), 50.f, 90.f);
    return heightDp * density;
}

// True from ShowBanner on, even while the banner is still loading; BannerHeightOnScreen stays 0
// until it has loaded.
bool SimulatedAdNetwork::BannerVisible() const {
    return !visibleBanner_.empty();
}

float SimulatedAdNetwork::BannerHeightOnScreen() const {
    const engine::Engine* e = engine::Engine::TryCurrent();
    if (!BannerVisible() || e == nullptr) return 0.f;
    auto it = banners_.find(visibleBanner_);
    if (it == banners_.end() || !it->second.loaded) return 0.f;
    return GetAdaptiveBannerHeight(static_cast<float>(e->screenWidth()));
}

// True while the last drawing still matches the current state, by comparing it with what
// DrawOverlay noted in drawn_. The background counts only for a loaded banner, since an unloaded
// one paints none.
bool SimulatedAdNetwork::changesCounted() const {
    auto it = banners_.find(visibleBanner_);
    const bool loaded = it != banners_.end() && it->second.loaded;
    return drawn_.unit == visibleBanner_ && drawn_.loaded == loaded &&
           (!loaded || drawn_.background == it->second.background) &&
           drawn_.network == settings_.networkName;
}

void SimulatedAdNetwork::DrawOverlay(engine::RenderDevice& device, float w, float /*h*/) {
    auto it = banners_.find(visibleBanner_);
    // Noted before the early return below, so that an empty slot also counts as drawn.
    drawn_.unit = visibleBanner_;
    drawn_.network = settings_.networkName;
    drawn_.loaded = it != banners_.end() && it->second.loaded;
    if (drawn_.loaded) drawn_.background = it->second.background;
    if (it == banners_.end() || !it->second.loaded) return;  // an empty slot shows nothing
    const float height = GetAdaptiveBannerHeight(w);
    if (auto white = engine::SpriteLibrary::Get("white")) {
        const engine::Vector2 strip[4] = {{0, 0}, {w, 0}, {w, height}, {0, height}};
        device.DrawQuad(*white->texture(), strip, {0, 0, 1, 1}, it->second.background);
        const engine::Vector2 line[4] = {
            {0, height - 1.f}, {w, height - 1.f}, {w, height}, {0, height}};
        device.DrawQuad(*white->texture(), line, {0, 0, 1, 1}, {1, 1, 1, 0.25f});
    }
    engine::TextStyle style;
    // About a third of the strip's height, but at least 10 pixels: a strip of 168 gives roughly
    // 57.
    style.pixelSize = std::max(10.f, height * 0.34f);
    style.color = {1, 1, 1, 0.85f};
    style.align = engine::TextAlign::Center;
    device.DrawText("Ad \xc2\xb7 " + settings_.networkName + " banner", {0, 0, w, height}, style);
}

// Takes a slot from Idle to Loading, and the timer then moves it to Ready or back to Idle. Banners
// are ignored here because CreateBanner loads them. The key holds the format too, so one unit id
// under two formats has two separate slots.
void SimulatedAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) return;
    EnsureTicker();
    Slot& slot = slots_[{static_cast<int>(format), adUnitId}];
    if (slot.state != Slot::State::Idle) return;  // one load at a time; a loaded ad stays loaded
    slot.state = Slot::State::Loading;
    // Both draws are taken on each load, whatever the first one gives, so a load uses up a fixed
    // number of draws. If both go badly, the network error is the one reported.
    const bool networkError = Draw() < settings_.loadFailureRate;
    const bool filled = Draw() < settings_.fillRate;
    timers_.push_back(
        {now_ + settings_.loadLatency, [this, format, adUnitId, networkError, filled] {
             Slot& s = slots_[{static_cast<int>(format), adUnitId}];
             AdFormatEvents& e = Events(format);
             if (networkError || !filled) {
                 // Idle again before the failure is posted, so a listener can call Load at once to
                 // retry.
                 s.state = Slot::State::Idle;
                 const AdError error = networkError ? AdError{kNetworkError, "network error"}
                                                    : AdError{kNoFill, "no fill"};
                 Post([&e, adUnitId, error] { e.loadFailed.Invoke(adUnitId, error); });
                 return;
             }
             s.state = Slot::State::Ready;
             const AdInfo info = Info(format, adUnitId, {});
             Post([&e, adUnitId, info] { e.loaded.Invoke(adUnitId, info); });
         }});
}

bool SimulatedAdNetwork::IsReady(AdFormat format, const std::string& adUnitId) const {
    auto it = slots_.find({static_cast<int>(format), adUnitId});
    return it != slots_.end() && it->second.state == Slot::State::Ready;
}

// Puts a loaded ad on screen, or reports why it cannot. A call refused because another ad is
// showing leaves the slot Ready, so the loaded ad can be shown later. A banner is ignored without
// any event.
void SimulatedAdNetwork::Show(AdFormat format, const std::string& adUnitId,
                              const std::string& placement) {
    AdFormatEvents& e = Events(format);
    const AdInfo info = Info(format, adUnitId, placement);
    if (format == AdFormat::Banner) return;
    if (!IsReady(format, adUnitId) || showing_.active) {
        const AdError error{kNotReady, showing_.active ? "another ad is showing" : "no ad loaded"};
        Post([&e, adUnitId, error, info] { e.displayFailed.Invoke(adUnitId, error, info); });
        return;
    }
    // The ad is used up before the display draw, so a failed display needs a new Load as well.
    slots_[{static_cast<int>(format), adUnitId}].state = Slot::State::Idle;
    if (Draw() < settings_.displayFailureRate) {
        const AdError error{kDisplayFailed, "the ad failed to display"};
        Post([&e, adUnitId, error, info] { e.displayFailed.Invoke(adUnitId, error, info); });
        return;
    }
    showing_ = Showing{};
    showing_.active = true;
    showing_.info = info;
    OpenOverlay();
    // The JSON dump prints the length in short form, 2.5 and not 2.500000.
    engine::Log::Info(std::string("Ad network: showing ") + AdFormatName(format) + " \"" +
                      adUnitId + "\"" + (placement.empty() ? "" : " for " + placement) + ", " +
                      nlohmann::json(settings_.adLength).dump() + " s");
    // One notification for both events, so each listener set hears of the display before the
    // revenue.
    Post([&e, adUnitId, info] {
        e.displayed.Invoke(adUnitId, info);
        e.revenuePaid.Invoke(adUnitId, info);
    });
}

void SimulatedAdNetwork::OpenOverlay() {
    EnsureTicker();
    // Without an engine there is no layer, and the next Tick then ends the ad through Close, with
    // no reward.
    if (engine::Engine::TryCurrent() == nullptr) return;
    engine::Canvas* layer = ServiceCard::MakeLayer("AdOverlay", {0.05f, 0.06f, 0.09f, 1.f});
    showing_.layer = &layer->gameObject();
    engine::Transform* root = &layer->transform();
    auto label = [root](const std::string& name, const engine::RectLayout& at, const std::string& t,
                        float size, engine::Color c) {
        engine::Text* text = engine::UiBuilder::MakeText(root, name, at, t, size, c);
        text->SetRaycastTarget(false);
        return text;
    };
    const engine::Color soft{1, 1, 1, 0.7f};
    label("Advertisement", {{0.f, 1.f}, {1.f, 1.f}, {60.f, -90.f}, {-120.f, 80.f}, {0.5f, 0.5f}},
          "Advertisement", 44.f, soft)
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    const AdInfo& info = showing_.info;
    std::string kind = info.format == AdFormat::Rewarded       ? "Rewarded video"
                       : info.format == AdFormat::Interstitial ? "Interstitial"
                                                               : "App-open ad";
    label("Network", engine::RectLayout::At({0.f, 260.f}, {900.f, 120.f}), info.networkName, 96.f,
          engine::Color::White())
        ->SetFont(engine::FontFace::TextBold);
    label("Kind", engine::RectLayout::At({0.f, 140.f}, {900.f, 80.f}), kind, 52.f, soft);
    label("Placement", engine::RectLayout::At({0.f, 40.f}, {900.f, 80.f}),
          info.placement.empty() ? "" : "for \"" + info.placement + "\"", 48.f, soft);
    // Kept so that UpdateCountdown can rewrite it; the text is empty until the call at the end of
    // this method.
    showing_.countdown = label("Countdown", engine::RectLayout::At({0.f, -160.f}, {900.f, 200.f}),
                               "", 90.f, {1.f, 0.86f, 0.35f, 1.f});
    engine::Button* close = engine::UiBuilder::MakeButton(
        root, "AdClose", {{1.f, 1.f}, {1.f, 1.f}, {-110.f, -110.f}, {150.f, 150.f}, {0.5f, 0.5f}},
        "", {1, 1, 1, 0.18f});
    if (auto* face = close->GetComponent<engine::Image>())
        face->SetSprite(engine::SpriteLibrary::Get("disc"));
    engine::Text* x = engine::UiBuilder::MakeText(&close->transform(), "Icon",
                                                  engine::RectLayout::Fill(), "\xee\x97\x8d", 90.f,
                                                  engine::Color::White());  // U+E5CD close
    x->SetFont(engine::FontFace::Icons);
    x->SetRaycastTarget(false);
    // The button works from the start. Closing before adLength has passed ends the ad without a
    // reward, because only Tick grants one.
    close->onClick += [this] { Close(); };
    close->gameObject().AddComponent<engine::FocusCancel>();  // Escape (a phone's back) closes it
    UpdateCountdown();
}

double SimulatedAdNetwork::SecondsLeft() const {
    return showing_.active ? std::max(0.0, settings_.adLength - showing_.elapsed) : 0.0;
}

void SimulatedAdNetwork::UpdateCountdown() {
    if (!showing_.countdown) return;
    const double left = SecondsLeft();
    std::string text;
    if (left > 0.0) {
        // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; a 0 is never shown, as the text
        // changes to its final form then.
        text = std::to_string(static_cast<int>(std::ceil(left)));
        text = (showing_.info.format == AdFormat::Rewarded ? "Reward in " : "Ends in ") + text;
    } else {
        text = showing_.info.format == AdFormat::Rewarded ? "Reward granted" : "You may close";
    }
    showing_.countdown->SetText(text);
}

// Ends the ad from the button, from autoClose or when the layer has vanished. A second call finds
// nothing active and returns, so `hidden` is posted once per ad.
void SimulatedAdNetwork::Close() {
    if (!showing_.active) return;
    // Copied first, because the reset below clears showing_ while the log and the event still need
    // the ad's details.
    const AdInfo info = showing_.info;
    ServiceCard::Close(showing_.layer);
    // Reset before `hidden` is posted, so a listener can show the next ad straight away.
    showing_ = Showing{};
    engine::Log::Info(std::string("Ad network: ") + AdFormatName(info.format) + " \"" +
                      info.adUnitId + "\" closed");
    AdFormatEvents& e = Events(info.format);
    Post([&e, info] { e.hidden.Invoke(info.adUnitId, info); });
}

void SimulatedAdNetwork::Tick(double seconds) {
    // A negative step counts as zero, so the clock never runs backwards.
    now_ += std::max(0.0, seconds);
    // Timers that fire may add timers: take the due ones out first.
    std::vector<Timed> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->at <= now_) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // Due timers fire in the order they were added, not by due time. One added while these fire
    // waits for the next Tick, even with no latency.
    for (Timed& t : due) t.fire();

    if (!showing_.active) return;
    if (!showing_.layer) {  // the overlay went away with the engine's objects: the ad is over
        Close();
        return;
    }
    showing_.elapsed += std::max(0.0, seconds);
    if (showing_.elapsed >= settings_.adLength && !showing_.rewarded) {
        // Set for every format, not just rewarded ones: it marks that the full length has passed,
        // so this block runs once per ad. With a length of 5 and steps of 2, that is the third
        // Tick, at 6.
        showing_.rewarded = true;
        if (showing_.info.format == AdFormat::Rewarded) {
            const AdInfo info = showing_.info;
            AdFormatEvents& e = Events(AdFormat::Rewarded);
            // Posted before any Close, so the reward is queued ahead of `hidden`.
            Post([&e, info] {
                e.rewardReceived.Invoke(info.adUnitId, AdReward{"reward", 1}, info);
            });
        }
        // Checked only at the moment the length is reached; without autoClose the ad stays up
        // until its close button is used.
        if (settings_.autoClose) {
            UpdateCountdown();
            Close();
            return;
        }
    }
    UpdateCountdown();
}

}  // namespace sdk
