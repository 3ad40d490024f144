// The remote configuration against a loopback HTTP server this test starts on 127.0.0.1: what
// the game keeps and what it traces for each kind of answer, a stalled server, and quitting with
// a fetch in flight.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "app/Services.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "monetization/AdsManager.h"
#include "monetization/MyRemoteConfig.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "scenes/GameSetup.h"
#include "sdk/CurlRemoteConfig.h"
#include "tests/monetization/LoopbackServer.h"
#include "tests/support/TestHarness.h"

namespace monetization_test {
namespace {

// What one run left behind, copied out so that it can be checked after the run's engine is gone.
struct Outcome {
    bool loaded = false;
    float startCapping = 0, interCapping = 0;
    bool checkInternet = false;
    bool enableAds = false;
    bool adsInitialised = false;
    std::string trace;  // every line of the run
};

// A run of the remote configuration on the headless engine, with "EnableAds" stored as 0 first
// (and the consent question answered in an earlier run, when asked), until its values are
// loaded or it gives up.
Outcome Fetch(const std::string& url, double totalTimeout = 5.0, bool consentAnswered = false) {
    // Every call has its own engine and its own folder, so no stored value carries over from one
    // fetch to the next.
    testing_support::TestHarness h;
    engine::PlayerPrefs::Open(h.TempDir());
    Korvo::Strakka::GameSetup::TellEngine();
    engine::Resources::SetSearchPath(engine::Resources::DefaultSearchPath());
    // Stored as off, so if the switch is on at the end, the fetched document must have turned it
    // on. The preferences have to be open before this line.
    PrefManager::SetInt("EnableAds", 0);
    if (consentAnswered) PrefManager::SetInt("ConsentActive", 1);
    sdk::RemoteConfigSettings settings;
    settings.url = url;
    settings.connectTimeout = 2.0;
    settings.totalTimeout = totalTimeout;
    auto service = std::make_shared<sdk::CurlRemoteConfig>(h.engine().dispatcher(), settings);
    // Both components are made and wired between BeginBuild() and EndBuild(), so the remote
    // configuration has its service and its ads manager before the first frame.
    h.engine().BeginBuild();
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    auto* remote =
        engine::GameObject::Create("RemoteConfig")->AddComponent<Korvo::MyRemoteConfig>();
    remote->SetService(service);
    remote->SetAdsManager(ads);
    h.engine().EndBuild();
    // The fetch takes real time, so the limit is on the steady clock and not the harness's. Its 20
    // seconds lie well beyond the longest timeout used here, 5 seconds, and only keep a broken run
    // from hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!remote->remoteValueLoadCompleted &&
           !h.log().Contains(engine::LogLevel::Info, "Fetch failed!") &&
           std::chrono::steady_clock::now() < deadline) {
        h.Step();
        std::this_thread::yield();
    }
    // Filled by position, so the order must match the fields of Outcome. The trace is left empty
    // here and joined from the log below.
    Outcome o{remote->remoteValueLoadCompleted,
              remote->startCapping,
              remote->interCapping,
              remote->checkInternet,
              ResourceManager::EnableAds(),
              AdsManager::Instance()->Initialized(),
              ""};
    for (const engine::LogEntry& e : h.log().Entries()) o.trace += e.message + "\n";
    // Closed while the harness, and with it the folder holding the preferences, still exists.
    engine::PlayerPrefs::Close();
    return o;
}

TEST(RemoteConfigTest, EachAnswerOfTheServerGivesTheValuesItShouldAndSaysWhatWasWrong) {
    // start and inter are the cappings expected after the run; traced is a piece of text that the
    // log must contain.
    struct Case {
        const char* what;
        int status;
        std::string body;
        bool loaded;
        float start, inter;
        const char* traced;
    };
    // A rejected document leaves both cappings at 120, their values from construction. A key
    // missing from an accepted one gives 0 instead, as in the second case. The last case has a
    // body that would pass on its own, so it shows that the status alone is enough to reject an
    // answer.
    const Case cases[] = {
        {"valid", 200, R"({"start_capping": 30, "inter_capping": 45.5, "check_internet": true})",
         true, 30.f, 45.5f, "Remote data loaded"},
        {"a key missing", 200, R"({"inter_capping": 60, "check_internet": true})", true, 0.f, 60.f,
         "Remote data loaded"},
        {"truncated", 200, R"({"start_capping": 30, "inter_)", false, 120.f, 120.f,
         "not valid JSON"},
        {"HTML", 200, "<html><body>Service Unavailable</body></html>", false, 120.f, 120.f,
         "not valid JSON"},
        {"not an object", 200, "[30, 60]", false, 120.f, 120.f, "not a JSON object (it is array)"},
        {"a number as text", 200, R"({"start_capping": "30"})", false, 120.f, 120.f,
         R"("start_capping": expected a number, found "30")"},
        {"a flag as a number", 200, R"({"check_internet": 1})", false, 120.f, 120.f,
         R"("check_internet": expected true or false, found 1)"},
        {"out of range", 200, R"({"inter_capping": 90000})", false, 120.f, 120.f,
         R"("inter_capping": 90000 is outside 0..86400)"},
        {"negative", 200, R"({"start_capping": -5})", false, 120.f, 120.f,
         "-5 is outside 0..86400"},
        {"NaN", 200, R"({"start_capping": NaN})", false, 120.f, 120.f, "not valid JSON"},
        {"overflowing", 200, R"({"start_capping": 1e999})", false, 120.f, 120.f,
         "a number too large"},
        {"status 500", 500, R"({"start_capping": 30})", false, 120.f, 120.f, "status 500"},
    };
    LoopbackServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the fetch starts, so one server can serve every case in turn.
        server.Serve(c.status, c.body);
        const Outcome o = Fetch(server.Url());
        EXPECT_EQ(o.loaded, c.loaded) << o.trace;
        EXPECT_FLOAT_EQ(o.startCapping, c.start);
        EXPECT_FLOAT_EQ(o.interCapping, c.inter);
        EXPECT_NE(o.trace.find(c.traced), std::string::npos) << o.trace;
        if (c.loaded) {
            // Both loaded cases carry check_internet as true, and the switch goes from the stored
            // 0 to on.
            EXPECT_TRUE(o.enableAds);
            EXPECT_TRUE(o.adsInitialised);
        } else {
            // The address is named, the construction values and the stored switch stay.
            EXPECT_NE(o.trace.find(server.Url()), std::string::npos) << o.trace;
            EXPECT_NE(o.trace.find("Fetch failed!"), std::string::npos);
            EXPECT_TRUE(o.checkInternet);
            EXPECT_FALSE(o.enableAds);
            // No consent answer is stored in these runs, and a failed fetch then doesn't start the
            // ads.
            EXPECT_FALSE(o.adsInitialised);
        }
    }
}

TEST(RemoteConfigTest, FileAddressesWorkOfflineAndAMissingFileIsAFailedFetch) {
    // The process id keeps runs at the same time out of each other's folders.
    const auto folder =
        std::filesystem::temp_directory_path() / ("strakka-remote-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "RemoteConfig.json";
    std::ofstream(file) << R"({"start_capping": 10, "inter_capping": 20, "check_internet": false})";
    const Outcome ok = Fetch("file://" + file.string());
    EXPECT_TRUE(ok.loaded) << ok.trace;
    EXPECT_FLOAT_EQ(ok.startCapping, 10.f);
    EXPECT_FALSE(ok.checkInternet);
    // This document loads too, but its check_internet is false and the ads switch stays off.
    EXPECT_FALSE(ok.enableAds);
    const Outcome missing = Fetch("file://" + (folder / "none.json").string());
    // A name that must be written with %-escapes in the address, and a folder in place of a file.
    const auto odd = folder / "a b%c" / "RemoteConfig.json";
    std::filesystem::create_directories(odd.parent_path());
    std::ofstream(odd) << R"({"start_capping": 40})";
    // FileUrl() does the escaping. In a raw address the percent sign in this name would be taken
    // for the start of an escape.
    const Outcome escaped = Fetch(sdk::CurlRemoteConfig::FileUrl(odd));
    const Outcome folderUrl = Fetch(sdk::CurlRemoteConfig::FileUrl(odd.parent_path()));
    // A pipe nobody writes to is refused at once instead of holding the game's thread.
    const auto pipe = folder / "pipe.json";
    // Opening a pipe for reading normally blocks until something opens it for writing, hence the
    // need to refuse it first.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const Outcome pipeUrl = Fetch("file://" + pipe.string());
    // The outcomes hold copies of all they need, so the folder can go before they are checked.
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(pipeUrl.loaded);
    EXPECT_NE(pipeUrl.trace.find("not a regular file"), std::string::npos) << pipeUrl.trace;
    EXPECT_FALSE(missing.loaded);
    EXPECT_NE(missing.trace.find("none.json"), std::string::npos) << missing.trace;
    EXPECT_TRUE(escaped.loaded) << escaped.trace;
    EXPECT_FLOAT_EQ(escaped.startCapping, 40.f);
    EXPECT_FALSE(folderUrl.loaded);
    // The message shows the folder's plain name, not the escaped form, in which the space is %20
    // and the percent sign %25.
    EXPECT_NE(folderUrl.trace.find("a b%c"), std::string::npos) << folderUrl.trace;
}

TEST(RemoteConfigTest, AFailedFetchAfterConsentWasAnsweredStartsTheAdsWithTheStoredSwitch) {
    std::string downUrl;
    {
        // Lives just long enough to lend its address: the port is closed again when the block
        // ends.
        LoopbackServer gone;
        downUrl = gone.Url();
    }  // nothing listens there any more
    LoopbackServer server;
    // One value out of range, 90000, is enough to fail the fetch, although the rest of the
    // document is fine.
    server.Serve(200, R"({"start_capping": 30, "inter_capping": 90000, "check_internet": true})");
    // Two ways to fail: an address where the server is gone, and an answer that arrives but is
    // rejected.
    for (const std::string& url : {downUrl, server.Url()}) {
        SCOPED_TRACE(url);
        const Outcome o = Fetch(url, 5.0, true);
        EXPECT_FALSE(o.loaded);
        EXPECT_NE(o.trace.find("Fetch failed!"), std::string::npos) << o.trace;
        // With consent already answered, a failed fetch still starts the ads, unlike in the table
        // of answers above. The switch keeps its stored 0.
        EXPECT_TRUE(o.adsInitialised) << o.trace;
        EXPECT_FALSE(o.enableAds);
        EXPECT_FLOAT_EQ(o.interCapping, 120.f);
    }
}

TEST(RemoteConfigTest, TheShippedDocumentIsFetchedFromAnAssetsFolderWhosePathNeedsEscaping) {
    const auto base =
        std::filesystem::temp_directory_path() / ("strakka-url-" + std::to_string(::getpid()));
    // In an address # starts a fragment, ? a query and % an escape. The name with %41 already
    // looks escaped: left as it is, it would be decoded to "myAassets", a folder that doesn't
    // exist.
    for (const std::string odd : {" ", "#", "?", "%", "%41", "é"}) {
        SCOPED_TRACE("a folder name holding '" + odd + "'");
        const auto folder = base / ("my" + odd + "assets");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "RemoteConfig.json")
            << R"({"start_capping": 15, "inter_capping": 25, "check_internet": true})";
        // The address the binary makes when no other is given: the shipped document's.
        std::string url;
        {
            // This harness ends with the block, before Fetch() makes its own.
            testing_support::TestHarness h;
            engine::DataFolder::SetOverride(h.TempDir());
            Korvo::Strakka::GameSetup::TellEngine();
            // The folder is the only place searched, so the address must point to the document
            // just written.
            engine::Resources::SetSearchPath({folder});
            const Korvo::Strakka::GameServices services = strakka_app::MakeGameServices({});
            url = std::dynamic_pointer_cast<sdk::CurlRemoteConfig>(services.remoteConfig)
                      ->settings()
                      .url;
            // The override is static and would outlive this harness, whose folder it names.
            engine::DataFolder::SetOverride({});
        }
        const Outcome o = Fetch(url);
        EXPECT_TRUE(o.loaded) << url << "\n" << o.trace;
        EXPECT_FLOAT_EQ(o.startCapping, 15.f);
        EXPECT_FLOAT_EQ(o.interCapping, 25.f);
    }
    std::filesystem::remove_all(base);
}

TEST(RemoteConfigTest, AServerThatStallsPastTheTimeoutIsAFailedFetchWhileFramesGoOn) {
    LoopbackServer server;
    server.Stall();
    // The server would hold the answer for up to 30 seconds, so the half second allowed here runs
    // out first. The server's destructor frees the handler afterwards.
    const Outcome o = Fetch(server.Url(), 0.5);
    EXPECT_FALSE(o.loaded);
    EXPECT_NE(o.trace.find("Fetch failed!"), std::string::npos) << o.trace;
    EXPECT_NE(o.trace.find("timed out"), std::string::npos) << o.trace;
    EXPECT_FLOAT_EQ(o.interCapping, 120.f);
}

TEST(RemoteConfigTest, QuittingAbandonsAFetchInFlightWithoutWaitingForIt) {
    LoopbackServer server;
    server.Stall();
    testing_support::TestHarness h;
    // Declared outside the block because the callback keeps a reference to it, and the frames at
    // the end run after the service is gone.
    bool answered = false;
    {
        sdk::RemoteConfigSettings settings;
        settings.url = server.Url();
        // Long enough that the fetch can't time out by itself during the test.
        settings.totalTimeout = 30.0;
        sdk::CurlRemoteConfig service(h.engine().dispatcher(), settings);
        service.FetchAsync(0.0, [&answered](sdk::TaskOutcome) { answered = true; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits until the handler really holds the request; otherwise the service might be
        // destroyed before anything was in flight.
        while (!server.Stalled() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(server.Stalled());
        EXPECT_EQ(service.LastFetchStatus(), sdk::FetchStatus::Pending);
    }
    // The service is gone while the server still holds the request: nothing waited for it.
    EXPECT_TRUE(server.Stalled());
    // Lets the late answer out, and the frames that follow give it the chance to arrive. The
    // callback must still not run.
    server.Release();
    h.Step(5);
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace monetization_test
