// Analytics as the service's file shows it: one JSON line per event, in order, values typed; the
// name and parameters each of the game's operations sends; and the scene handing the game's
// manager whatever service it was given (a recording fake here).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "monetization/FirebaseManager.h"
#include "scenes/MainScene.h"
#include "sdk/AnalyticsService.h"
#include "tests/progress/MainSceneFixture.h"
#include "tests/support/TestHarness.h"

namespace {

using sdk::AnalyticsService;

// Keeps every event it is sent, in order.
class RecordingAnalytics final : public sdk::IAnalyticsService {
  public:
    struct Event {
        std::string name;
        std::vector<Parameter> parameters;
    };
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) override {
        events.push_back({std::string(name), parameters});
    }
    std::vector<Event> events;
};

class AnalyticsTest : public ::testing::Test {
  protected:
    AnalyticsTest() { engine::DataFolder::SetOverride(h.TempDir()); }
    ~AnalyticsTest() override { engine::DataFolder::SetOverride({}); }

    AnalyticsService& Service() {
        if (!service) {
            service = std::make_shared<AnalyticsService>(AnalyticsService::DefaultFilePath());
        }
        return *service;
    }

    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(h.TempDir() / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    testing_support::TestHarness h;
    std::shared_ptr<AnalyticsService> service;
};

TEST_F(AnalyticsTest, EachEventIsOneTypedJsonLineAppendedInOrder) {
    Service().LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                         {"value", 0.0012},
                                         {"currency", std::string("USD")}});
    Service().LogEvent("af_inters");
    // Each event is on disk as soon as it is logged, while the service keeps its file open.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "ad_impression");
    ASSERT_TRUE(lines[0]["params"]["value"].is_number_float());
    EXPECT_DOUBLE_EQ(lines[0]["params"]["value"].get<double>(), 0.0012);
    EXPECT_EQ(lines[0]["params"]["currency"], "USD");
    EXPECT_EQ(lines[1]["name"], "af_inters");
    EXPECT_TRUE(lines[1]["params"].is_object());
    EXPECT_TRUE(lines[1]["params"].empty());
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    EXPECT_TRUE(std::regex_match(lines[0]["time"].get<std::string>(), iso)) << lines[0]["time"];
}

TEST_F(AnalyticsTest, AnUnwritableFileIsOneErrorAndTheGameGoesOn) {
    std::filesystem::create_directories(h.TempDir() / "analytics.jsonl");  // a folder in its way
    for (int level = 1; level <= 5; ++level)
        Service().LogEvent("start_level", {{"level", std::to_string(level)}});
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error, "analytics.jsonl"), 1);
    EXPECT_EQ(h.log().Count(engine::LogLevel::Error, "cannot be opened to log \"start_level\""), 1);
    // Once the way is clear the next event opens the file and is written, saying what was lost.
    std::filesystem::remove(h.TempDir() / "analytics.jsonl");
    Service().LogEvent("start_level", {{"level", std::string("6")}});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["level"], "6");
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Info,
                                 "written again; 5 events before could not be written"));
}

TEST_F(AnalyticsTest, EveryOperationSendsItsEventAndParameters) {
    auto* analytics =
        engine::GameObject::Create("FirebaseManager")->AddComponent<Korvo::FirebaseManager>();
    analytics->SetAnalytics(
        std::make_shared<AnalyticsService>(AnalyticsService::DefaultFilePath()));
    struct Case {
        std::function<void()> send;
        const char* name;
        nlohmann::json params;
    };
    const std::vector<Case> cases = {
        {[&] { analytics->FirebaseEventStartLevel("12"); }, "start_level", {{"level", "12"}}},
        {[&] { analytics->FirebaseEventRetryLevel("12"); }, "retry_level", {{"level", "12"}}},
        {[&] { analytics->FirebaseEventFinishLevel("3"); }, "finish_level", {{"level", "3"}}},
        {[&] { analytics->FirebaseEventOpenApp(); }, "app_open", nlohmann::json::object()},
        {[&] { analytics->FirebaseEventRequestShowIntersAd(); }, "inter_attempt",
         nlohmann::json::object()},
        {[&] { analytics->FirebaseEventIntersAdShown(); }, "af_inters", nlohmann::json::object()},
        {[&] { analytics->FirebaseEventIntersView(5); }, "watch_inter_5", nlohmann::json::object()},
        {[&] { analytics->FirebaseEventRequestShowRewardAd(); }, "reward_attempt",
         nlohmann::json::object()},
        {[&] { analytics->FirebaseEventRewardAdShown("Hint"); },
         "af_rewarded",
         {{"reward_type", "Hint"}}},
        {[&] { analytics->FirebaseEventRewardsView(10); }, "watch_rw_10", nlohmann::json::object()},
        {[&] { analytics->FirebaseEventAdImpression(); }, "ad_impression",
         nlohmann::json::object()},
    };
    for (const Case& c : cases) c.send();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(lines[i]["name"], cases[i].name);
        EXPECT_EQ(lines[i]["params"], cases[i].params);
    }
    // Each operation traces its own name, without the event's data.
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Info, "FirebaseEventStartLevel"));
    EXPECT_FALSE(h.log().Contains(engine::LogLevel::Info, "12"));
}

}  // namespace

namespace progress_test {
namespace {

// The scene hands its manager the service it was registered with: a level played on the real
// scene reaches the fake, and nothing goes to the file the binary would write.
TEST_F(MainSceneTest, TheSceneLogsThroughTheServiceItWasGiven) {
    auto fake = std::make_shared<RecordingAnalytics>();
    Korvo::Strakka::GameServices services;
    services.analytics = fake;
    Korvo::Strakka::MainScene::Register(services);
    Enter("Normal", 1);
    DrawSolution();
    MoveOn();  // the level-complete panel moves on to the next level

    ASSERT_EQ(fake->events.size(), 2u);
    const std::string levels[] = {"1", "2"};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(fake->events[i].name, "start_level");
        ASSERT_EQ(fake->events[i].parameters.size(), 1u);
        EXPECT_EQ(fake->events[i].parameters[0].name, "level");
        EXPECT_EQ(std::get<std::string>(fake->events[i].parameters[0].value), levels[i]);
    }
    EXPECT_FALSE(std::filesystem::exists(AnalyticsFile()));
}

}  // namespace
}  // namespace progress_test
