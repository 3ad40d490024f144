// A frame of the game scene "Main" with every outside service running, while the remote
// configuration's server (a loopback server this program starts) holds the request for up to
// 30 s, and the same frame once the values have arrived. Goal: the stalled fetch costs the frame
// nothing, as the fetch runs on its own thread.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "bench/EngineRig.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "monetization/MyRemoteConfig.h"
#include "progress/GameManager.h"
#include "progress/PrefManager.h"
#include "scenes/GameSetup.h"
#include "scenes/MainScene.h"
#include "sdk/AnalyticsService.h"
#include "sdk/CardReview.h"
#include "sdk/CardShareSheet.h"
#include "sdk/CurlRemoteConfig.h"
#include "sdk/DialogPermissions.h"
#include "sdk/LocalMessaging.h"
#include "sdk/SimulatedAdNetwork.h"

namespace {

// Answers /config only when released (or after 30 s).
class StallingServer {
  public:
    // Binds before the thread starts, so port_ already holds the chosen port when a caller asks
    // for Url().
    StallingServer() {
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The wait gives up mutex_ while it sleeps, which lets the destructor take it. The
            // predicate ignores spurious wake-ups and returns at once if release_ is already true.
            released_.wait_for(lock, std::chrono::seconds(30), [this] { return release_; });
            res.set_content(R"({"start_capping": 30})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The order matters: the flag is set under the lock so a handler about to sleep cannot miss
    // it, and the handler is woken before the join, which could otherwise wait out the rest of the
    // 30 s.
    ~StallingServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

  private:
    httplib::Server server_;
    // Started in the constructor's body, when the members below, which the handler uses, are
    // already initialised.
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

struct ServicesRig : EngineRig {
    // A second owner of the service handed to the scene, so a benchmark can read the fetch's
    // status.
    std::shared_ptr<sdk::CurlRemoteConfig> remote;

    explicit ServicesRig(const std::string& url) : EngineRig("strakka-bench-services") {
        Korvo::Strakka::GameSetup::TellEngine();
        engine::Resources::SetSearchPath(engine::Resources::DefaultSearchPath());
        engine->SetScreenSize(450, 800);
        PrefManager::SetInt("ConsentActive", 1);
        engine::MainThreadDispatcher& mainThread = engine->dispatcher();
        Korvo::Strakka::GameServices services;
        services.analytics = std::make_shared<sdk::AnalyticsService>(data / "analytics.jsonl");
        services.ads =
            std::make_shared<sdk::SimulatedAdNetwork>(mainThread, sdk::AdNetworkSettings{});
        sdk::RemoteConfigSettings settings;
        settings.url = url;
        // Longer than the stalling server's 30 s hold, so the client does not give up first.
        settings.totalTimeout = 60.0;
        services.remoteConfig = remote =
            std::make_shared<sdk::CurlRemoteConfig>(mainThread, settings);
        services.messaging = std::make_shared<sdk::LocalMessaging>(mainThread);
        services.permissions = std::make_shared<sdk::DialogPermissions>(
            mainThread, sdk::DialogPermissions::Mode::Granted);
        services.review = std::make_shared<sdk::CardReview>(mainThread);
        services.share = std::make_shared<sdk::CardShareSheet>();
        Korvo::Strakka::MainScene::Register(services);
        LoadGameDetails request;
        request.SetLevelId("Normal");
        request.SetLevel(1);
        Korvo::Strakka::MyGame::GameManager::SetLoadGameDetails(request);
        engine->LoadSceneNow(Korvo::Strakka::MainScene::kName);
        // Runs the scene's first 120 frames untimed, so start-up work does not count as frame
        // cost.
        for (int i = 0; i < 120; ++i) Step();
    }
    // The remote configuration goes before the preferences close.
    ~ServicesRig() { remote.reset(); }
};

void BM_MainFrameWhileTheRemoteServerStalls(benchmark::State& state) {
    // Declared before the rig, so it is destroyed after it and outlives the rig that fetches from
    // it.
    StallingServer server;
    ServicesRig rig(server.Url());
    for (auto _ : state) rig.Step();
    // Still in flight when the timing ends: every timed frame ran during the stall.
    state.counters["fetch_pending"] =
        rig.remote->LastFetchStatus() == sdk::FetchStatus::Pending ? 1 : 0;
}
// The minimum of half a second is far below the 30 s hold, so the request can outlast the loop.
BENCHMARK(BM_MainFrameWhileTheRemoteServerStalls)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_MainFrameWithTheRemoteValuesLoaded(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / "strakka-bench-remote.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // rig asks for it.
    std::ofstream(file) << R"({"start_capping": 30, "inter_capping": 60, "check_internet": true})";
    ServicesRig rig("file://" + file.string());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Steps frames instead of sleeping, so the engine keeps running while the values are on their
    // way. After 10 s it stops waiting and the timing goes ahead regardless.
    while (!Korvo::MyRemoteConfig::Instance()->remoteValueLoadCompleted &&
           std::chrono::steady_clock::now() < deadline)
        rig.Step();
    for (auto _ : state) rig.Step();
    // A 0 means the values had not arrived even by the end of the timing, so the figure is not for
    // the loaded state.
    state.counters["values_loaded"] =
        Korvo::MyRemoteConfig::Instance()->remoteValueLoadCompleted ? 1 : 0;
    std::filesystem::remove(file);
}
BENCHMARK(BM_MainFrameWithTheRemoteValuesLoaded)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
