/*
 * Creates the services and settles their configuration in layers: built-in defaults, then
 * GameSettings.json, then the command line. MakeGameServices fetches the settings once and hands
 * them to AdSettings and RemoteSettings, where a null pointer skips the middle layer. Most
 * services take the current engine's dispatcher, so the engine has to exist first. Screen capture
 * begins as an empty slot that AttachRenderer fills later.
 */
#include "app/Services.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/storage/Resources.h"
#include "monetization/GameSettings.h"
#include "sdk/AnalyticsService.h"
#include "sdk/CardReview.h"
#include "sdk/CardShareSheet.h"
#include "sdk/CurlRemoteConfig.h"
#include "sdk/DialogPermissions.h"
#include "sdk/LocalMessaging.h"
#include "sdk/SimulatedAdNetwork.h"

namespace strakka_app {
namespace {

// Captures through the renderer attached once the backend exists; before that, none are taken.
class RendererSlotCapture final : public sdk::IScreenCapture {
  public:
    void CaptureScreenshot(const std::filesystem::path& file,
                           engine::CaptureLayers layers) override {
        if (renderer)
            renderer->RequestCapture(file, layers);
        else
            engine::Log::Error("Screen capture: nothing draws the frames; " + file.string() +
                               " not written");
    }
    // Not owned. Passing null to AttachRenderer empties the slot again, after which a capture
    // request only logs an error.
    engine::SceneRenderer* renderer = nullptr;
};

sdk::AdNetworkSettings AdSettings(const Options& o, const Korvo::Strakka::GameSettings* settings) {
    sdk::AdNetworkSettings ads;
    if (settings) {
        // The asset's section is applied to a copy, so one that fails partway cannot leave a mix
        // of its values and the defaults in `ads`.
        sdk::AdNetworkSettings fromAsset = ads;
        // With exceptions turned off, malformed text gives a discarded value instead of a throw,
        // and ApplyJson is left to judge it.
        const auto section = nlohmann::json::parse(settings->adsNetworkJson, nullptr, false);
        if (auto error = fromAsset.ApplyJson(section, "GameSettings.json: ads")) {
            engine::Log::Error(*error +
                               "; the ad network uses its defaults for the asset's settings");
        } else {
            ads = fromAsset;
        }
    }
    // Checked by the command line already; a failure here cannot happen.
    if (!o.ads.empty()) (void)ads.ApplyOption(o.ads);
    return ads;
}

// The URL comes from the first source that has one: the command line, the settings, then the
// shipped document. If Locate finds no document either, the URL stays empty. The timeouts and the
// dependency status have no command line override here.
sdk::RemoteConfigSettings RemoteSettings(const Options& o,
                                         const Korvo::Strakka::GameSettings* settings) {
    sdk::RemoteConfigSettings remote;
    if (settings) {
        remote.url = settings->remoteConfigUrl;
        remote.connectTimeout = settings->remoteConnectTimeout;
        remote.totalTimeout = settings->remoteTotalTimeout;
        if (!sdk::ParseDependencyStatus(settings->remoteDependencyStatus, remote.dependencies)) {
            engine::Log::Error(
                "GameSettings.json: remoteConfig.dependencyStatus: unknown status \"" +
                settings->remoteDependencyStatus + "\"; Available is used");
        }
    }
    if (!o.remoteConfig.empty()) remote.url = o.remoteConfig;
    if (remote.url.empty()) {
        // A new install works offline: the document shipped with the game.
        if (auto shipped = engine::Resources::Locate("RemoteConfig")) {
            remote.url = sdk::CurlRemoteConfig::FileUrl(*shipped);
        }
    }
    return remote;
}

}  // namespace

Korvo::Strakka::GameServices MakeGameServices(const Options& o) {
    Korvo::Strakka::GameServices services;
    services.analytics =
        std::make_shared<sdk::AnalyticsService>(sdk::AnalyticsService::DefaultFilePath());

    engine::MainThreadDispatcher& mainThread = engine::Engine::Current().dispatcher();
    const Korvo::Strakka::GameSettings* settings = Korvo::Strakka::GameSettings::Default();
    if (settings == nullptr)
        engine::Log::Error(
            "GameSettings.json is missing or malformed: the services use their defaults");
    const sdk::AdNetworkSettings adSettings = AdSettings(o, settings);
    services.ads = std::make_shared<sdk::SimulatedAdNetwork>(mainThread, adSettings);
    // Taken from the merged settings, so it is the same seed the ad network was just built with,
    // including a change made by the ads option.
    services.adSeed = adSettings.seed;
    services.remoteConfig =
        std::make_shared<sdk::CurlRemoteConfig>(mainThread, RemoteSettings(o, settings));
    services.messaging = std::make_shared<sdk::LocalMessaging>(mainThread);
    // There are two separate fallbacks to asking: missing settings give "ask", and a value that
    // ParseMode does not recognise gives Mode::Ask.
    const std::string permission = settings ? settings->notificationPermission : "ask";
    services.permissions = std::make_shared<sdk::DialogPermissions>(
        mainThread,
        sdk::DialogPermissions::ParseMode(permission).value_or(sdk::DialogPermissions::Mode::Ask),
        sdk::DialogPermissions::DefaultStatePath());
    services.review = std::make_shared<sdk::CardReview>(mainThread);
    services.share = std::make_shared<sdk::CardShareSheet>();
    services.capture = std::make_shared<RendererSlotCapture>();
    return services;
}

// Copies of `services` share the capture object, so attaching also reaches holders that received
// their copy earlier. If the capture is null or of another type, the cast gives null and nothing
// happens.
void AttachRenderer(const Korvo::Strakka::GameServices& services, engine::SceneRenderer* renderer) {
    if (auto slot = std::dynamic_pointer_cast<RendererSlotCapture>(services.capture))
        slot->renderer = renderer;
}

}  // namespace strakka_app
