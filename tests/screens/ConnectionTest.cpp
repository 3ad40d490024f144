// The connection watch as a player meets it: going offline in the menu opens one no-internet
// popup and switches ads off; Retry while still offline asks again, Close stops asking for the
// rest of the run; in a level nothing opens; with the remote internet check off nothing is
// watched at all.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/NetworkProbe.h"
#include "progress/GameManager.h"
#include "progress/ResourceManager.h"
#include "screens/NoInternetPopup.h"
#include "tests/screens/FlowFixture.h"

namespace screens_test {
namespace {

using Korvo::Strakka::MyGame::GameManager;

std::size_t NoInternetPopups() {
    return engine::FindObjectsOfType<Korvo::Strakka::NoInternetPopup>().size();
}

void GoOffline() {
    engine::NetworkProbe::SetOverride(engine::NetworkState{});
}

TEST_F(FlowTest, OfflineInTheMenuAsksOnceRetryAsksAgainAndCloseStopsAsking) {
    Start("Menu");
    h.StepSeconds(0.5);  // the remote values arrive: ads on, the check on
    ASSERT_TRUE(ResourceManager::EnableAds());
    EXPECT_EQ(NoInternetPopups(), 0u);

    GoOffline();
    h.StepSeconds(0.5);
    EXPECT_EQ(NoInternetPopups(), 1u) << "one popup, however many frames pass offline";
    EXPECT_FALSE(ResourceManager::EnableAds());
    EXPECT_TRUE(GameManager::IsReconnect());

    TapObject("ReconnectButton");  // still offline: the popup comes back
    h.StepSeconds(0.6);
    EXPECT_EQ(NoInternetPopups(), 1u);
    EXPECT_TRUE(GameManager::IsReconnect());

    TapObject("CloseButton");
    h.StepSeconds(2.0);
    EXPECT_EQ(NoInternetPopups(), 0u) << "closed, it does not come back in this run";

    // Online again, Retry would switch the ads back on from the remote switch.
    engine::NetworkProbe::SetOverride(engine::NetworkState{true, true, false});
    h.Step();
    EXPECT_TRUE(GameManager::IsConnected());
}

TEST_F(FlowTest, RetryOnceOnlineClosesThePopupAndTurnsTheAdsBackOn) {
    Start("Menu");
    h.StepSeconds(0.5);
    GoOffline();
    h.StepSeconds(0.5);
    ASSERT_EQ(NoInternetPopups(), 1u);
    engine::NetworkProbe::SetOverride(engine::NetworkState{true, false, true});
    h.Step();
    TapObject("ReconnectButton");
    h.StepSeconds(1.0);
    EXPECT_EQ(NoInternetPopups(), 0u);
    EXPECT_FALSE(GameManager::IsReconnect());
    EXPECT_TRUE(ResourceManager::EnableAds());
}

TEST_F(FlowTest, OfflineInALevelSwitchesTheAdsOffWithoutAPopup) {
    Start("Main");
    h.StepSeconds(0.5);
    GoOffline();
    h.StepSeconds(1.0);
    EXPECT_EQ(NoInternetPopups(), 0u);
    EXPECT_FALSE(ResourceManager::EnableAds());
}

TEST_F(FlowTest, WithTheRemoteCheckOffTheMenuNeverAsksWhileOffline) {
    remote->flags["check_internet"] = false;
    Start("Splash");  // the run's one fetch happens here and its answer stays for the run
    h.StepSeconds(3.5);
    ASSERT_EQ(SceneName(), "Menu");
    GoOffline();
    h.StepSeconds(2.0);
    EXPECT_EQ(NoInternetPopups(), 0u);
    EXPECT_FALSE(GameManager::IsReconnect());
}

}  // namespace
}  // namespace screens_test
