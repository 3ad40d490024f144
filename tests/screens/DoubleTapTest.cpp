// Two quick taps on a button that moves the player to another level or scene act once: one
// level loaded, one analytics start, one game counted, one scene change.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "progress/GameManager.h"
#include "progress/PrefManager.h"
#include "tests/screens/FlowFixture.h"
#include "tests/screens/LevelScreenFixture.h"

namespace screens_test {
namespace {

using Korvo::Strakka::MyGame::GameManager;

engine::GameObject* OnScreen(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy() ? go : nullptr;
}

void TapCentre(testing_support::TestHarness& h, engine::GameObject* target) {
    h.Tap(target->GetComponent<engine::RectTransform>()->ScreenBounds().Center());
}

// Taps the centre of `target` twice, the second tap starting 0.08 s after the first (both
// within 0.12 s); then watches each full-screen ad that follows to its end and closes it, as
// the player would. Returns how many ads were shown.
int DoubleTapThenWatchAds(testing_support::TestHarness& h, engine::GameObject* target,
                          const char* name, double adLength) {
    EXPECT_NE(target, nullptr) << name << " is not on screen";
    if (target == nullptr) return 0;
    TapCentre(h, target);
    h.StepSeconds(0.05);
    TapCentre(h, target);
    int ads = 0;
    for (int i = 0; i < 3; ++i) {
        h.StepSeconds(0.3);
        if (OnScreen("AdOverlay")) {
            h.StepSeconds(adLength + 0.2);
            engine::GameObject* close = OnScreen("AdClose");
            EXPECT_NE(close, nullptr) << "an ad without its close button";
            if (close) TapCentre(h, close);
            ++ads;
        }
    }
    h.StepSeconds(1.0);
    return ads;
}

class LevelDoubleTapTest : public LevelScreenTest {
  protected:
    LevelDoubleTapTest() { recordPopups = false; }
};

TEST_F(LevelDoubleTapTest, EveryButtonThatLoadsAnotherLevelActsOnce) {
    struct Case {
        const char* button;
        std::function<void()> bringUp;  // puts the button on screen
    };
    const Case cases[] = {
        {"NextLevelButton",
         [this] {
             PrefManager::SetInt("Normal_Level_Complete", 1);
             Reload("Normal", 2);
             DrawSolution();
             StepToSinceSolve(3.5);
         }},
        {"NextButton",  // the special-level offer's Skip
         [this] {
             PrefManager::SetInt("Normal_Level_Complete", 9);
             Reload("Normal", 10);
             DrawSolution();
             StepToSinceSolve(3.5);
             TapObject("NextLevelButton");
             h.StepSeconds(0.5);
         }},
        {"PlayButton",  // the special-level offer's Play, behind a rewarded ad
         [this] {
             PrefManager::SetInt("Normal_Level_Complete", 14);
             Reload("Normal", 15);
             DrawSolution();
             StepToSinceSolve(3.5);
             TapObject("NextLevelButton");
             h.StepSeconds(0.5);
         }},
        {"OkButton",  // the special-completed popup's Continue
         [this] {
             Reload("Special", 2);
             DrawSolution();
             StepToSinceSolve(0.8);
         }},
    };
    Enter("Normal", 1);
    for (const Case& c : cases) {
        c.bringUp();
        const std::size_t starts = Events("start_level").size();
        const int games = GameManager::TotalGameCount();
        EXPECT_LE(DoubleTapThenWatchAds(h, Active(c.button), c.button, adSettings.adLength), 1)
            << c.button;
        EXPECT_EQ(Events("start_level").size(), starts + 1) << c.button;
        EXPECT_EQ(GameManager::TotalGameCount(), games + 1) << c.button;
    }
}

// The buttons that change scene, each double-tapped where a player meets it: the menu's Play, a
// level tile, the quit popup's Leave. One scene load follows (and one level start for "Main").
TEST_F(FlowTest, EveryButtonThatChangesSceneActsOnce) {
    struct Case {
        const char* button;
        const char* scene;  // the scene it goes to
        std::function<engine::GameObject*()> bringUp;
    };
    const Case cases[] = {
        {"PlayButton", "Main", [this] { return Active("PlayButton"); }},
        {"level tile", "Main",
         [this]() -> engine::GameObject* {
             LevelTileUI* tile = Tile(ShowLevelList(), "Normal", 1);
             return tile ? &tile->gameObject() : nullptr;
         }},
        {"YesButton", "Menu",
         [this] {
             TapObject("PlayButton");
             h.StepSeconds(1.2);
             TapObject("HomeButton");
             h.StepSeconds(0.5);
             return Active("YesButton");
         }},
    };
    RewardedToday();
    Start("Menu");
    int loads = 0;
    engine::SceneManager::sceneLoaded() += [&loads](engine::Scene&) { ++loads; };
    for (const Case& c : cases) {
        if (SceneName() != "Menu") {
            h.engine().LoadSceneNow("Menu");
            h.Step();
        }
        engine::GameObject* target = c.bringUp();
        const int before = loads;
        const std::size_t starts = Events("start_level").size();
        // The quit popup's Leave shows an interstitial first.
        EXPECT_LE(DoubleTapThenWatchAds(h, target, c.button, adSettings.adLength), 1) << c.button;
        EXPECT_EQ(SceneName(), c.scene) << c.button;
        EXPECT_EQ(loads, before + 1) << c.button;
        EXPECT_EQ(Events("start_level").size(), starts + (std::string(c.scene) == "Main" ? 1 : 0))
            << c.button;
    }
}

}  // namespace
}  // namespace screens_test
