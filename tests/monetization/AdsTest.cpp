// The ads as a player meets them on the game scene: the hint button with no hints left asks for
// the "BuyHint" rewarded ad; interstitials run their completion on close or at once; the capping
// period follows the remote values; the banner strip; the consent panel on a first start.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Toast.h"
#include "engine/platform/UrlOpener.h"
#include "monetization/AdsManager.h"
#include "monetization/Banner.h"
#include "monetization/MyRemoteConfig.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "screens/ConsentPanel.h"
#include "screens/Splash.h"
#include "tests/monetization/ServicesFixture.h"

namespace monetization_test {
namespace {

class AdsTest : public ServicesTest {
  protected:
    // Into "Main" with the remote values loaded and every ad format loaded once.
    void Enter() {
        EnterMain();
        ASSERT_TRUE(
            StepUntil([] { return Korvo::MyRemoteConfig::Instance()->remoteValueLoadCompleted; }));
        h.StepSeconds(1.0);  // the network's load latency
    }
    bool Ready(sdk::AdFormat format, const std::string& unit) const {
        return ads->IsReady(format, unit);
    }
};

TEST_F(AdsTest,
       TheHintButtonWithNoHintsLeftPlaysTheBuyHintAdAndGrantsAHintOnlyWhenWatchedToTheEnd) {
    PrefManager::SetInt("Hints", 0);
    Enter();
    ASSERT_TRUE(Ready(sdk::AdFormat::Rewarded, "android-rewarded"));

    TapObject("HintButton");
    h.Step();
    ASSERT_NE(Active("AdOverlay"), nullptr);
    EXPECT_EQ(TextOf("AdOverlay/Advertisement"), "Advertisement");
    EXPECT_EQ(TextOf("AdOverlay/Placement"), "for \"BuyHint\"");
    EXPECT_EQ(TextOf("AdOverlay/Countdown"), "Reward in 5");
    h.StepSeconds(2.0);
    EXPECT_EQ(TextOf("AdOverlay/Countdown"), "Reward in 3");
    // The board below sees no touch while the ad is up.
    EXPECT_EQ(ResourceManager::Hints(), 0);

    // Closed early: nothing is granted.
    TapObject("AdClose");
    h.Step(2);
    EXPECT_EQ(Active("AdOverlay"), nullptr);
    EXPECT_EQ(ResourceManager::Hints(), 0);
    EXPECT_FALSE(PrefManager::HasKey("RewardView"));
    EXPECT_EQ(engine::Toast::Current(), "watch to the end to get the reward") << "and told why";

    // Watched to the end: one hint, counted once.
    h.StepSeconds(1.0);  // the next ad loads
    TapObject("HintButton");
    h.StepSeconds(5.2);
    EXPECT_EQ(TextOf("AdOverlay/Countdown"), "Reward granted");
    EXPECT_EQ(ResourceManager::Hints(), 1);
    TapObject("AdClose");
    h.Step(2);
    EXPECT_EQ(ResourceManager::Hints(), 1);
    EXPECT_EQ(PrefManager::GetInt("RewardView", 0), 1);

    EXPECT_EQ(Events("reward_attempt").size(), 2u);
    const auto shown = Events("af_rewarded");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]["params"]["reward_type"], "BuyHint");
    const auto revenue = Events("ad_impression");
    ASSERT_GE(revenue.size(), 2u);
    const auto& last = revenue.back()["params"];
    EXPECT_TRUE(last["value"].is_number_float());
    EXPECT_DOUBLE_EQ(last["value"].get<double>(), 0.0012);
    EXPECT_EQ(last["currency"], "USD");
    EXPECT_EQ(last["ad_platform"], "AppLovin");
    EXPECT_EQ(last["ad_source"], "Simulated");
    EXPECT_EQ(last["ad_unit_name"], "android-rewarded");
    EXPECT_EQ(last["ad_format"], "REWARDED");
}

TEST_F(AdsTest, AnInterstitialCompletesWithTrueOnCloseAndWithFalseAtOnceWhenNoneCanBeShown) {
    Enter();
    std::vector<bool> results;
    auto record = [&results](bool shown) { results.push_back(shown); };

    AdsManager::ShowInterstitial("Undo_Normal_1", record);
    h.Step();
    ASSERT_NE(Active("AdOverlay"), nullptr);
    EXPECT_TRUE(results.empty());
    TapObject("AdClose");
    h.Step(2);
    EXPECT_EQ(results, std::vector<bool>{true});

    // Nothing loaded yet (the next load takes its latency): the completion runs at once.
    AdsManager::ShowInterstitial("Restart_Normal_1", record);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(Events("inter_attempt").size(), 1u);
    EXPECT_EQ(Events("af_inters").size(), 1u);
    EXPECT_EQ(PrefManager::GetInt("InterView", 0), 1);
}

TEST_F(AdsTest, WithoutFillARewardedRequestIsDroppedAndLoadsRetryWithAGrowingDelay) {
    adSettings.fillRate = 0.0;
    Enter();
    bool rewarded = false;
    AdsManager::ShowReward("BonusAd", [&rewarded](bool) { rewarded = true; });
    h.Step(2);
    EXPECT_EQ(Active("AdOverlay"), nullptr);
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(Events("reward_attempt").empty());

    // Each failure waits twice as long as the one before, up to 64 s.
    h.log().Clear();
    int failures = 0;
    for (int expected : {4, 8, 16, 32, 64, 64}) {
        const std::string line =
            "Rewarded load failed (no fill), retrying in " + std::to_string(expected) + " s";
        ASSERT_TRUE(StepUntil([&] { return Logged(line); }, 70 * 60)) << line;
        ++failures;
    }
    EXPECT_EQ(failures, 6);
}

TEST_F(AdsTest, InterstitialsAndRewardedAdsEachCountTheirOwnFailedLoads) {
    adSettings.fillRate = 0.0;
    Enter();
    h.log().Clear();
    // Both fail on every load; each doubles its own delay, neither is pushed on by the other.
    for (int expected : {4, 8, 16, 32}) {
        const std::string tail =
            " load failed (no fill), retrying in " + std::to_string(expected) + " s";
        ASSERT_TRUE(StepUntil(
            [&] { return Logged("Interstitial" + tail) && Logged("Rewarded" + tail); }, 40 * 60))
            << expected;
    }
    EXPECT_FALSE(Logged("retrying in 64 s"));
}

TEST_F(AdsTest, ARewardedAdClosedStartsTheSameCappingPeriodAsAnInterstitial) {
    remote->numbers = {{"start_capping", 2.0}, {"inter_capping", 30.0}};
    Enter();
    AdsManager* manager = AdsManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return !manager->IsCapping(); }, 300));

    AdsManager::ShowReward("BonusAd", nullptr);
    h.Step();
    EXPECT_FALSE(manager->IsCapping()) << "a period does not run while the ad is up";
    h.StepSeconds(5.2);
    TapObject("AdClose");
    h.Step(2);
    EXPECT_TRUE(manager->IsCapping());
    EXPECT_FALSE(manager->InterAdIsReady());
    EXPECT_TRUE(Logged("Capping period started: 30.0 s (inter period)"));
    h.StepSeconds(29.0);
    EXPECT_TRUE(manager->IsCapping());
    h.StepSeconds(1.5);
    EXPECT_FALSE(manager->IsCapping());
    EXPECT_TRUE(manager->InterAdIsReady());
}

TEST_F(AdsTest, AnInterstitialThatFailsToDisplayStillRunsTheActionBehindIt) {
    adSettings.displayFailureRate = 1.0;
    Enter();
    ASSERT_TRUE(Ready(sdk::AdFormat::Interstitial, "android-inter"));
    std::vector<bool> results;
    AdsManager::ShowInterstitial("NextLevel", [&results](bool shown) { results.push_back(shown); });
    h.Step(2);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Active("AdOverlay"), nullptr);
    EXPECT_FALSE(PrefManager::HasKey("InterView"));
}

TEST_F(AdsTest, InterstitialViewMilestonesAreReportedAtTheirCountsOnly) {
    PrefManager::SetInt("InterView", 3);
    Enter();
    for (int closed = 4; closed <= 5; ++closed) {
        ASSERT_TRUE(
            StepUntil([&] { return Ready(sdk::AdFormat::Interstitial, "android-inter"); }, 600));
        AdsManager::ShowInterstitial("NextLevel", nullptr);
        h.Step();
        TapObject("AdClose");
        h.Step(2);
        EXPECT_EQ(PrefManager::GetInt("InterView", 0), closed);
    }
    EXPECT_TRUE(Events("watch_inter_4").empty());
    EXPECT_EQ(Events("watch_inter_5").size(), 1u);
}

TEST_F(AdsTest, TheCappingPeriodsFollowTheRemoteValues) {
    remote->numbers = {{"start_capping", 30.0}, {"inter_capping", 45.5}};
    Enter();  // the app-open request at start has begun the start period
    AdsManager* manager = AdsManager::Instance();
    EXPECT_TRUE(manager->IsCapping());
    EXPECT_FALSE(manager->InterAdIsReady());
    // The period began before the values arrived; its length is read again every frame.
    EXPECT_TRUE(Logged("Capping period started: 120.0 s (start period)"));
    h.StepSeconds(27.0);
    EXPECT_TRUE(manager->IsCapping());
    h.StepSeconds(2.0);
    EXPECT_FALSE(manager->IsCapping());
    EXPECT_TRUE(manager->InterAdIsReady());
    EXPECT_TRUE(Logged("Capping period ended after 30.0 s (start period)"));

    // Closing an interstitial starts an inter period of 45.5 s.
    AdsManager::ShowInterstitial("NextLevel", nullptr);
    h.Step();
    TapObject("AdClose");
    h.Step(2);
    EXPECT_TRUE(Logged("Capping period started: 45.5 s (inter period)"));
    h.StepSeconds(45.0);
    EXPECT_TRUE(manager->IsCapping());
    h.StepSeconds(1.0);
    EXPECT_FALSE(manager->IsCapping());

    // Writing false ends a running period on its next frame.
    manager->SetIsCapping(true);
    h.StepSeconds(10.0);
    manager->SetIsCapping(false);
    h.Step(2);
    EXPECT_FALSE(manager->sw().IsRunning());
    EXPECT_DOUBLE_EQ(manager->sw().ElapsedSeconds(), 0.0);

    // With ads switched off, a write changes nothing and nothing is ready.
    ResourceManager::SetEnableAds(false);
    manager->SetIsCapping(true);
    EXPECT_FALSE(manager->IsCapping());
    EXPECT_FALSE(manager->InterAdIsReady());
}

TEST_F(AdsTest, RemoteValuesWithAdsOffStoreTheSwitchAndInitialiseNothing) {
    remote->flags = {{"check_internet", false}};
    EnterMain();
    ASSERT_TRUE(
        StepUntil([] { return Korvo::MyRemoteConfig::Instance()->remoteValueLoadCompleted; }));
    h.StepSeconds(1.0);
    EXPECT_FALSE(ResourceManager::EnableAds());
    EXPECT_FALSE(AdsManager::Instance()->Initialized());
    EXPECT_FALSE(ads->BannerVisible());
    // No provider: an interstitial's action still happens, with a trace saying why.
    bool done = false;
    AdsManager::ShowInterstitial("QuitLevel", [&done](bool shown) { done = !shown; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(Logged("ShowInterstitial QuitLevel: no provider qualifies"));
}

TEST_F(AdsTest, FailedDependenciesFetchNothingAndTheOneFetchOfARunIsNotRepeated) {
    remote->dependencies = sdk::DependencyStatus::UnavailableMissing;
    EnterMain();
    h.Step(3);
    EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_EQ(remote->fetches, 0);
    EXPECT_FLOAT_EQ(Korvo::MyRemoteConfig::Instance()->startCapping, 120.f);

    remote->dependencies = sdk::DependencyStatus::Available;
    Korvo::MyRemoteConfig::Instance()->Init();  // the reconnect button's call
    h.Step(3);
    EXPECT_EQ(remote->fetches, 0);
}

TEST_F(AdsTest, TheBannerIsAStripAtTheBottomAsHighAsTheAdaptiveHeight) {
    Enter();
    EXPECT_TRUE(ads->BannerVisible());
    EXPECT_FLOAT_EQ(ads->BannerHeightOnScreen(), ads->GetAdaptiveBannerHeight(450.f));
    // 50 dp on narrow phones, growing with the width, 90 dp at most (at 160 dpi a dp is a pixel).
    struct Case {
        float width, height;
    };
    for (const Case& c : {Case{320.f, 50.f}, Case{450.f, 70.f}, Case{2000.f, 90.f}})
        EXPECT_FLOAT_EQ(ads->GetAdaptiveBannerHeight(c.width), c.height) << c.width;
    auto bannerImpressions = [this] {
        int n = 0;
        for (const auto& e : Events("ad_impression")) n += e["params"]["ad_format"] == "BANNER";
        return n;
    };
    const int shown = bannerImpressions();
    EXPECT_GE(shown, 1);
    AdsManager::HideBanner();
    EXPECT_FALSE(ads->BannerVisible());
    // Each time it comes back into view is one more impression.
    AdsManager::ShowBanner();
    h.Step(2);
    EXPECT_TRUE(ads->BannerVisible());
    EXPECT_EQ(bannerImpressions(), shown + 1);
}

TEST_F(AdsTest, ReturningFromTheBackgroundShowsALoadedAppOpenAdEvenWhileCapping) {
    Enter();
    AdsManager::ShowOpen();  // the first request only loads one
    h.StepSeconds(1.0);
    ASSERT_TRUE(Ready(sdk::AdFormat::AppOpen, "android-appopen"));
    AdsManager* manager = AdsManager::Instance();
    ASSERT_TRUE(manager->IsCapping());
    h.engine().SendApplicationPause(true);
    EXPECT_FALSE(manager->sw().IsRunning());
    h.StepSeconds(5.0);
    h.engine().SendApplicationPause(false);
    EXPECT_TRUE(manager->sw().IsRunning());
    h.Step();
    EXPECT_NE(Active("AdOverlay"), nullptr);
}

TEST_F(AdsTest, APeriodAfterAReturnFromTheBackgroundCountsFromTheReturnAndSaysHowLongItLasted) {
    remote->numbers = {{"start_capping", 30.0}, {"inter_capping", 45.5}};
    Enter();
    AdsManager* manager = AdsManager::Instance();
    h.StepSeconds(30.0);
    ASSERT_FALSE(manager->IsCapping());
    // Back from the background: the stopwatch runs again from the return, with no period.
    h.engine().SendApplicationPause(true);
    h.StepSeconds(5.0);
    h.engine().SendApplicationPause(false);
    h.StepSeconds(20.0);
    // An interstitial closed 20 s later begins an inter period with that time on the stopwatch.
    AdsManager::ShowInterstitial("NextLevel", nullptr);
    h.Step();
    TapObject("AdClose");
    h.Step(2);
    EXPECT_TRUE(Logged("Capping period started: 45.5 s (inter period), 20.1 s of it counted"));
    h.StepSeconds(25.0);
    EXPECT_TRUE(manager->IsCapping());
    h.StepSeconds(1.0);
    EXPECT_FALSE(manager->IsCapping());
    // The line says how long the period lasted, not what the stopwatch shows.
    EXPECT_TRUE(Logged("Capping period ended after 25.4 s (inter period)"));
}

TEST_F(AdsTest, TheConsentPanelShowsOnAFirstStartUntilAnsweredAndEitherAnswerStartsTheAds) {
    askConsent = true;
    remote->flags = {{"check_internet", false}};  // only the answer may initialise the ads
    EnterMain();
    ASSERT_NE(Active("ConsentPanel"), nullptr);
    TapObject("PrivacyPolicy");
    ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
    EXPECT_EQ(engine::UrlOpener::Opened()[0], "https://korvo.example/strakka/privacy");
    EXPECT_FALSE(AdsManager::HaveSetupConsent());

    // The splash screen's wait ends with the answer.
    auto* splash = engine::GameObject::Create("Splash")->AddComponent<Korvo::Strakka::Splash>();
    splash->SetConsentPanel(engine::FindObjectOfType<Korvo::Strakka::ConsentPanel>());
    h.Step();
    EXPECT_TRUE(splash->waiting());

    TapObject("No");
    EXPECT_EQ(Active("ConsentPanel"), nullptr);
    EXPECT_TRUE(AdsManager::HaveSetupConsent());
    EXPECT_FALSE(AdsManager::ConsentActive());
    EXPECT_TRUE(AdsManager::Instance()->Initialized());
    h.Step();
    EXPECT_FALSE(splash->waiting());
    // A second Init adds nothing.
    AdsManager::Instance()->Init();
    EXPECT_EQ(AdsManager::Instance()->gameObject().GetComponents<Korvo::Applovin::Banner>().size(),
              1u);

    // Answered: the next start shows no panel.
    h.engine().LoadSceneNow("Main");
    h.Step();
    EXPECT_EQ(Active("ConsentPanel"), nullptr);
}

// A run that gets no remote values: the server is down (or sent a value out of range, which the
// service turns into a failed fetch), or the dependencies are missing.
struct NoValues {
    const char* what;
    sdk::FetchStatus outcome;
    sdk::DependencyStatus dependencies;
};

class AdsWithoutRemoteValuesTest : public AdsTest,
                                   public ::testing::WithParamInterface<NoValues> {};

TEST_P(AdsWithoutRemoteValuesTest, ConsentAnsweredBeforeStillStartsTheAdsOnceTheFetchHasEnded) {
    remote->outcome = GetParam().outcome;
    remote->dependencies = GetParam().dependencies;
    PrefManager::SetInt("Hints", 0);
    EnterMain();  // consent was answered in an earlier run
    EXPECT_TRUE(StepUntil([] { return AdsManager::Instance()->Initialized(); }, 10));
    EXPECT_FALSE(Korvo::MyRemoteConfig::Instance()->remoteValueLoadCompleted);
    h.StepSeconds(1.0);  // the network's load latency
    // The bulb with no hints left offers the rewarded ad, and interstitials are on.
    TapObject("HintButton");
    h.Step();
    ASSERT_NE(Active("AdOverlay"), nullptr);
    EXPECT_EQ(TextOf("AdOverlay/Placement"), "for \"BuyHint\"");
    EXPECT_TRUE(AdsManager::IsInterstitialAvailable());
}

TEST_P(AdsWithoutRemoteValuesTest, AFirstStartLeavesTheAdsToTheConsentAnswer) {
    askConsent = true;
    remote->outcome = GetParam().outcome;
    remote->dependencies = GetParam().dependencies;
    EnterMain();
    h.Step(10);
    EXPECT_FALSE(AdsManager::Instance()->Initialized());
    TapObject("Yes");
    EXPECT_TRUE(AdsManager::Instance()->Initialized());
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsWithoutRemoteValuesTest,
                         ::testing::Values(NoValues{"FetchFailed", sdk::FetchStatus::Failure,
                                                    sdk::DependencyStatus::Available},
                                           NoValues{"FetchPending", sdk::FetchStatus::Pending,
                                                    sdk::DependencyStatus::Available},
                                           NoValues{"DependenciesMissing",
                                                    sdk::FetchStatus::Success,
                                                    sdk::DependencyStatus::UnavailableMissing}),
                         [](const auto& info) { return std::string(info.param.what); });

// A provider that counts what it is asked for.
class CountingProvider final : public IAdsProvider {
  public:
    int banners = 0, interstitials = 0, rewarded = 0;
    bool IsInterstitialAvailable() override { return true; }
    bool IsRewardedAvailable() override { return true; }
    void ShowBanner() override { ++banners; }
    void HideBanner() override {}
    void ShowInterstitial(const std::string&, std::function<void(bool)> done) override {
        ++interstitials;
        if (done) done(true);
    }
    void ShowRewarded(const std::string&, std::function<void(bool)>) override { ++rewarded; }
    void ShowOpen() override {}
};

TEST_F(AdsTest, AProviderWithoutARewardedWeightGetsEveryOtherRequestButNoRewardedOne) {
    EnterMain();
    AdsManager* manager = AdsManager::Instance();
    auto noRewards = std::make_shared<CountingProvider>();
    Korvo::Strakka::AdsProviderSettings weights;
    weights.interstitialPriority = 1.f;
    weights.rewardedPriority = 0.f;
    manager->AddProvider(noRewards, weights);
    for (int i = 0; i < 20; ++i) {
        AdsManager::ShowReward("FreeHints", nullptr);
        AdsManager::ShowInterstitial("NextLevel", nullptr);
    }
    AdsManager::ShowBanner();
    EXPECT_EQ(noRewards->rewarded, 0);
    EXPECT_EQ(noRewards->interstitials, 20);
    EXPECT_EQ(noRewards->banners, 1);
    EXPECT_TRUE(Logged("ShowReward FreeHints: no provider qualifies"));
}

// The draw between providers is seeded: one seed draws the same providers in the same order
// again, another seed draws others.
TEST_F(AdsTest, TheProviderDrawRepeatsWithItsSeed) {
    EnterMain();
    AdsManager* manager = AdsManager::Instance();
    auto a = std::make_shared<CountingProvider>();
    auto b = std::make_shared<CountingProvider>();
    Korvo::Strakka::AdsProviderSettings weights;
    weights.rewardedPriority = 1.f;
    manager->AddProvider(a, weights);
    manager->AddProvider(b, weights);
    const auto draws = [&] {
        std::string picked;
        for (int i = 0; i < 24; ++i) {
            const int before = a->rewarded + b->rewarded;
            const int beforeA = a->rewarded;
            AdsManager::ShowReward("FreeHints", nullptr);
            EXPECT_EQ(a->rewarded + b->rewarded, before + 1);
            picked += a->rewarded > beforeA ? 'a' : 'b';
        }
        return picked;
    };
    manager->SetDrawSeed(7);
    const std::string first = draws();
    EXPECT_NE(first.find('a'), std::string::npos) << first;
    EXPECT_NE(first.find('b'), std::string::npos) << first;
    manager->SetDrawSeed(7);
    EXPECT_EQ(draws(), first);
    manager->SetDrawSeed(8);
    EXPECT_NE(draws(), first);
}

TEST(AdProviderDraw, TheDrawPicksTheFirstItemWhoseRunningSumReachesIt) {
    struct Case {
        float r;
        std::size_t picked;
    };
    const std::vector<float> weights{1.f, 3.f};
    for (const Case& c :
         {Case{0.f, 0}, Case{1.f, 0}, Case{1.0001f, 1}, Case{4.f, 1}, Case{4.5f, 0}})
        EXPECT_EQ(AdsManager::GetRandomWithPriority(weights, c.r), c.picked) << c.r;
}

}  // namespace
}  // namespace monetization_test
