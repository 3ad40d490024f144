// Each popup's buttons pressed by the player, with ads on and off: the quit popup's way back to
// the menu, the special-level offer's rewarded play and its skip, the store's free hints, the
// no-internet popup's reconnect and close, the completed popup's callback, the daily reward.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/NetworkProbe.h"
#include "engine/ui/UiBuilder.h"
#include "monetization/AdsManager.h"
#include "monetization/MyRemoteConfig.h"
#include "progress/GameManager.h"
#include "progress/LevelManager.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "screens/DailyRewardPopup.h"
#include "screens/NoInternetPopup.h"
#include "screens/QuitChallengePopup.h"
#include "screens/SharedUIManager.h"
#include "screens/SpecialCompletedPopup.h"
#include "screens/SpecialLevelPopup.h"
#include "screens/StorePopup.h"
#include "tests/screens/PopupFixture.h"

namespace screens_test {
namespace {

using Korvo::Strakka::SharedUIManager;
using Korvo::Strakka::Game::LevelManager;
using Korvo::Strakka::MyGame::GameManager;

class PopupHandlersTest : public PopupTest {
  protected:
    PopupHandlersTest() {
        // A stand-in menu scene: the quit popup only needs somewhere to go.
        engine::SceneManager::Register("Menu", [] { engine::UiBuilder::MakeCanvas("Canvas"); });
    }
    std::string SceneName() { return h.engine().ActiveScene().name(); }
    void QuitThroughYes(bool adsOn, bool adShown);
    void FreeHints(bool adsOn);
    bool AdShowing() const { return Active("AdOverlay") != nullptr; }
};

// Presses the quit popup's yes; checks the ad in between when one is due, and the menu after.
void PopupHandlersTest::QuitThroughYes(bool adsOn, bool adShown) {
    Enter(adsOn);
    EXPECT_EQ(ResourceManager::AdsAtive(), adsOn);
    Korvo::Popup* popup = SharedUIManager::Open<Korvo::Strakka::QuitChallengePopup>();
    h.StepSeconds(0.5);
    const int clicks = Plays("Click");
    TapPart(popup, "Card/YesButton");
    EXPECT_EQ(Plays("Click"), clicks + 1);
    EXPECT_EQ(AdShowing(), adShown);
    if (adShown) {
        h.StepSeconds(1.0);
        EXPECT_EQ(SceneName(), "Main") << "the menu waits for the ad to close";
        WatchAdToTheEnd();
    }
    // The way to the menu is the scene fade: half a second to cover the screen, then the load.
    h.StepSeconds(0.4);
    EXPECT_EQ(SceneName(), "Main");
    h.StepSeconds(0.2);
    EXPECT_EQ(SceneName(), "Menu");
}

TEST_F(PopupHandlersTest, QuitYesWithAdsOffGoesToTheMenuAtOnce) {
    QuitThroughYes(false, false);
}

TEST_F(PopupHandlersTest, QuitYesWithAdsOnGoesToTheMenuOnceTheInterstitialHasClosed) {
    QuitThroughYes(true, true);
}

TEST_F(PopupHandlersTest, QuitYesWithAdsOnButNoInterstitialLoadedGoesToTheMenuAtOnce) {
    adSettings.fillRate = 0.0;
    QuitThroughYes(true, false);
}

TEST_F(PopupHandlersTest, QuitNoStaysOnTheLevel) {
    Enter();
    Korvo::Popup* popup = SharedUIManager::Open<Korvo::Strakka::QuitChallengePopup>();
    h.StepSeconds(0.5);
    TapPart(popup, "Card/NoButton");
    h.StepSeconds(0.6);
    EXPECT_EQ(SceneName(), "Main");
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(AdShowing());
}

TEST_F(PopupHandlersTest, SkippingTheSpecialOfferLoadsTheNextNormalLevelWithoutAnAdWhileCapping) {
    PrefManager::SetInt("Normal_Level_Complete", 5);
    Enter();
    ASSERT_TRUE(AdsManager::Instance()->IsCapping())
        << "the start-up request begins a capping pause";
    Korvo::Popup* popup = SharedUIManager::Open<Korvo::Strakka::SpecialLevelPopup>();
    h.StepSeconds(0.5);
    TapPart(popup, "Card/NextButton");
    EXPECT_FALSE(AdShowing());
    h.StepSeconds(0.6);
    EXPECT_EQ(LevelManager::Instance()->Level().LevelNo(), 6);
    EXPECT_EQ(LevelManager::Instance()->LevelId(), "Normal");
    EXPECT_TRUE(Popups().empty());
}

TEST_F(PopupHandlersTest, SkippingTheSpecialOfferAfterTheCappingPauseShowsTheInterstitialFirst) {
    PrefManager::SetInt("Normal_Level_Complete", 5);
    Enter();
    h.StepSeconds(121.0);  // the first capping period (120 s) runs out
    ASSERT_FALSE(AdsManager::Instance()->IsCapping());
    Korvo::Popup* popup = SharedUIManager::Open<Korvo::Strakka::SpecialLevelPopup>();
    h.StepSeconds(0.5);
    TapPart(popup, "Card/NextButton");
    h.Step();
    ASSERT_TRUE(AdShowing());
    EXPECT_EQ(TextOf("AdOverlay/Placement"), "for \"NextLevel\"");
    EXPECT_NE(LevelManager::Instance()->Level().LevelNo(), 6);
    WatchAdToTheEnd();
    EXPECT_EQ(LevelManager::Instance()->Level().LevelNo(), 6);
}

TEST_F(PopupHandlersTest, WithAdsOffTheSpecialOfferCannotBePlayedAndSkippingGoesOnAtOnce) {
    PrefManager::SetInt("Normal_Level_Complete", 5);
    Enter(false);
    h.StepSeconds(121.0);  // past the capping pause: only the missing ads spare the interstitial
    ASSERT_FALSE(AdsManager::Instance()->IsCapping());
    auto* popup = SharedUIManager::Open<Korvo::Strakka::SpecialLevelPopup>();
    h.StepSeconds(0.5);
    EXPECT_FALSE(popup->playButton->interactable());
    TapPart(popup, "Card/PlayButton");
    h.StepSeconds(0.6);
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_EQ(LevelManager::Instance()->Level().LevelNo(), 1);
    TapPart(popup, "Card/NextButton");
    EXPECT_FALSE(AdShowing());
    h.StepSeconds(0.6);
    EXPECT_EQ(LevelManager::Instance()->Level().LevelNo(), 6);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(PopupHandlersTest, PlayingTheSpecialLevelCostsARewardedAdAndLoadsTheNextSpecialLevel) {
    PrefManager::SetInt("Special_Level_Complete", 2);
    Enter();
    Korvo::Popup* popup = SharedUIManager::Open<Korvo::Strakka::SpecialLevelPopup>();
    h.StepSeconds(0.5);
    TapPart(popup, "Card/PlayButton");
    h.Step();
    ASSERT_TRUE(AdShowing());
    EXPECT_EQ(TextOf("AdOverlay/Placement"), "for \"PlaySpecialLevel_2\"");
    WatchAdToTheEnd();
    h.StepSeconds(0.6);
    EXPECT_EQ(LevelManager::Instance()->LevelId(), "Special");
    EXPECT_EQ(LevelManager::Instance()->Level().LevelNo(), 3);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(PopupHandlersTest, AnAdClosedBeforeItsRewardLeavesTheSpecialOfferOpenAndTheLevelAsItWas) {
    Enter();
    Korvo::Popup* popup = SharedUIManager::Open<Korvo::Strakka::SpecialLevelPopup>();
    h.StepSeconds(0.5);
    TapPart(popup, "Card/PlayButton");
    h.StepSeconds(1.0);
    TapObject("AdClose");
    h.StepSeconds(0.6);
    EXPECT_EQ(LevelManager::Instance()->LevelId(), "Normal");
    EXPECT_EQ(Popups().size(), 1u);
}

// The store popup's video button from a balance of 3: with ads on the reward adds 5 once the ad
// has run; with ads off no ad is shown and nothing is added.
void PopupHandlersTest::FreeHints(bool adsOn) {
    Enter(adsOn);
    PrefManager::SetInt("Hints", 3);
    Korvo::Popup* popup = SharedUIManager::Open<Korvo::Strakka::StorePopup>();
    h.StepSeconds(0.5);
    EXPECT_EQ(TextOf("StorePopup/Card/Body"), "You have 3 hints");
    TapPart(popup, "Card/FreeHintsButton");
    h.Step();
    EXPECT_EQ(AdShowing(), adsOn);
    auto* store = dynamic_cast<Korvo::Strakka::StorePopup*>(popup);
    if (!adsOn) {
        // The button is greyed out; the handler itself, if reached, asks for an ad that is not
        // there and grants nothing.
        EXPECT_FALSE(store->videoButton->interactable());
        store->OnClickFreeHints(5);
        h.StepSeconds(6.0);
    } else {
        EXPECT_EQ(TextOf("AdOverlay/Placement"), "for \"FreeHints\"");
        EXPECT_EQ(ResourceManager::Hints(), 3) << "nothing before the reward";
        WatchAdToTheEnd();
    }
    EXPECT_EQ(ResourceManager::Hints(), adsOn ? 8 : 3);
    EXPECT_EQ(TextOf("StorePopup/Card/Body"), adsOn ? "You have 8 hints" : "You have 3 hints");
    TapPart(popup, "Card/CloseButton");
    h.StepSeconds(0.6);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(PopupHandlersTest, TheStoresVideoButtonAddsExactlyFiveHintsAfterTheReward) {
    FreeHints(true);
}

TEST_F(PopupHandlersTest, TheStoresVideoButtonWithAdsOffShowsNoAdAndAddsNothing) {
    FreeHints(false);
}

TEST_F(PopupHandlersTest, NoInternetReconnectClearsTheRequestAndWhenOnlineRestoresTheAdsSwitch) {
    Enter();
    struct Case {
        bool connected;
        bool adsAfter;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.connected ? "online" : "offline");
        // The connection watch runs every frame: the device's state is what the probe says.
        engine::NetworkProbe::SetOverride(c.connected ? engine::NetworkState{true, true, false}
                                                      : engine::NetworkState{});
        h.Step();
        ResourceManager::SetEnableAds(false);
        ASSERT_EQ(GameManager::IsConnected(), c.connected);
        GameManager::SetIsReconnect(true);
        Korvo::Popup* popup = SharedUIManager::Open<Korvo::Strakka::NoInternetPopup>();
        h.StepSeconds(0.5);
        TapPart(popup, "Card/ReconnectButton");
        h.StepSeconds(0.6);
        EXPECT_FALSE(GameManager::IsReconnect());
        EXPECT_EQ(ResourceManager::EnableAds(), c.adsAfter);
        EXPECT_TRUE(Popups().empty());
    }
    engine::NetworkProbe::SetOverride(std::nullopt);
}

TEST_F(PopupHandlersTest, NoInternetCloseKeepsTheRequestSoThePopupStaysAwayForTheRun) {
    Enter();
    GameManager::SetIsReconnect(true);
    Korvo::Popup* popup = SharedUIManager::Open<Korvo::Strakka::NoInternetPopup>();
    h.StepSeconds(0.5);
    const int clicks = Plays("Click");
    TapPart(popup, "Card/CloseButton");
    h.StepSeconds(0.6);
    EXPECT_TRUE(GameManager::IsReconnect());
    EXPECT_EQ(Plays("Click"), clicks + 1);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(PopupHandlersTest, TheCompletedPopupRunsItsCallbackOnceEvenWhenTheCallbackClosesItToo) {
    Enter();
    auto* popup = SharedUIManager::Open<Korvo::Strakka::SpecialCompletedPopup>();
    engine::Ref<Korvo::Strakka::SpecialCompletedPopup> ref(popup);
    int calls = 0;
    popup->NextLevel = [&calls, ref] {
        ++calls;
        if (ref) ref->Close();
    };
    h.StepSeconds(0.5);
    TapPart(popup, "Card/OkButton");
    h.Step();
    TapPart(popup, "Card/OkButton");  // the card is still shrinking
    h.StepSeconds(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Layers().empty());
}

TEST_F(PopupHandlersTest, TheDailyRewardButtonClicksAndCloses) {
    Enter();
    Korvo::Popup* popup = SharedUIManager::Open<Korvo::Strakka::DailyRewardPopup>();
    h.StepSeconds(0.5);
    const int clicks = Plays("Click");
    TapPart(popup, "Card/OkButton");
    h.StepSeconds(0.6);
    EXPECT_EQ(Plays("Click"), clicks + 1);
    EXPECT_TRUE(Popups().empty());
}

// Each press sounds once: the button plays "Click" itself, and no handler behind it plays it
// again. Through the level screen's bar into each popup, a switch, and out by its dismissing
// button.
TEST_F(PopupHandlersTest, EveryPressOfTheBarAndThePopupsButtonsClicksExactlyOnce) {
    Enter();
    struct Case {
        const char* bar;
        const char* popup;
        std::vector<const char*> parts;
    };
    const Case cases[] = {
        {"SettingsButton", "SettingPopup", {"Card/MusicRow/Switch", "Card/CloseButton"}},
        {"StoreButton", "StorePopup", {"Card/CloseButton"}},
        {"ShopButton", "ShopPopup", {"Card/CloseButton"}},
        {"HomeButton", "QuitChallengePopup", {"Card/NoButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        int clicks = Plays("Click");
        TapObject(c.bar);
        h.StepSeconds(0.5);
        EXPECT_EQ(Plays("Click"), clicks + 1);
        ASSERT_EQ(Popups().size(), 1u);
        Korvo::Popup* popup = Popups()[0];
        EXPECT_EQ(popup->gameObject().name(), c.popup);
        for (const char* part : c.parts) {
            SCOPED_TRACE(part);
            clicks = Plays("Click");
            TapPart(popup, part);
            h.Step();
            EXPECT_EQ(Plays("Click"), clicks + 1);
        }
        h.StepSeconds(0.6);
        EXPECT_TRUE(Popups().empty());
    }
}

}  // namespace
}  // namespace screens_test
