// The splash as a player meets it: the bar fills (flashing full, empty, full) over two seconds,
// then the screen fades to the theme's loading colour, the menu is loaded under the cover and
// the cover fades away; a first install gets vibration switched on.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "progress/GameManager.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "scenes/SplashScene.h"
#include "screens/LoadingPanel.h"
#include "screens/ProgressBar.h"
#include "screens/Transition.h"
#include "tests/screens/FlowFixture.h"

namespace screens_test {
namespace {

using Korvo::Strakka::MyGame::GameManager;
using Korvo::Strakka::MyGame::GameState;

Korvo::ProgressBar* Bar() {
    return engine::FindObjectOfType<Korvo::ProgressBar>();
}

float FadeAlpha() {
    auto* fade = engine::FindObjectOfType<Korvo::Transition>();
    return fade ? fade->OverlayAlpha() : -1.f;
}

TEST_F(FlowTest, TheBarFillsThenTheScreenFadesToTheMenuInTheThemeColour) {
    Start("Splash");
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(SceneName(), "Splash");
    EXPECT_EQ(GameManager::GameState(), GameState::Idle);
    // The loading panel wears the selected theme.
    auto* panel = engine::FindObjectOfType<LoadingPanel>();
    const auto* theme = ResourceManager::ShopItemScriptObject()->Theme();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Background->sprite(), theme->background);
    EXPECT_EQ(panel->Logo->sprite(), theme->logoSplash);

    // Flash: up to full in the first third, back to empty by two thirds, full at the end.
    h.StepSeconds(Korvo::Strakka::SplashScene::kLoadSeconds / 3.f);
    EXPECT_NEAR(Bar()->slider()->value(), 1.f, 0.05f);
    h.StepSeconds(Korvo::Strakka::SplashScene::kLoadSeconds / 3.f);
    EXPECT_NEAR(Bar()->_currentValue, 0.f, 0.05f);
    EXPECT_FALSE(Bar()->finished());
    EXPECT_EQ(FadeAlpha(), -1.f) << "no fade before the bar is full";

    h.StepSeconds(Korvo::Strakka::SplashScene::kLoadSeconds / 3.f + 0.05);
    EXPECT_TRUE(Bar()->finished());
    EXPECT_EQ(PrefManager::GetInt("Vibration", 0), 1) << "a first install starts with vibration on";
    EXPECT_EQ(Events("app_open").size(), 1u);

    // Half the fade in, still on the splash under a nearly opaque cover of the loading colour.
    h.StepSeconds(0.4);
    EXPECT_EQ(SceneName(), "Splash");
    EXPECT_GT(FadeAlpha(), 0.7f);
    const auto* overlay = engine::FindObjectOfType<Korvo::Transition>();
    ASSERT_NE(overlay, nullptr);
    h.StepSeconds(0.15);
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_EQ(GameManager::GameState(), GameState::Ready);
    EXPECT_GT(FadeAlpha(), 0.5f) << "the menu appears under the cover";
    h.StepSeconds(0.5);
    EXPECT_EQ(Korvo::Transition::Canvas(), nullptr) << "the fade removes itself";
    EXPECT_NE(Active("PlayButton"), nullptr);
}

TEST_F(FlowTest, LaterStartsLeaveVibrationAloneAndTheFadeUsesTheThemeColour) {
    PrefManager::SetInt("FirstOpen", 0);
    PrefManager::SetInt("Vibration", 0);
    Start("Splash");
    h.StepSeconds(Korvo::Strakka::SplashScene::kLoadSeconds + 0.3);
    EXPECT_EQ(PrefManager::GetInt("Vibration", -1), 0);
    auto* fade = engine::FindObjectOfType<Korvo::Transition>();
    ASSERT_NE(fade, nullptr);
    auto* overlay = engine::GameObject::Find("TransitionCanvas")->transform().Find("Overlay");
    ASSERT_NE(overlay, nullptr);
    const engine::Color c = overlay->gameObject().GetComponent<engine::Image>()->color();
    const engine::Color want = ResourceManager::ShopItemScriptObject()->Theme()->loadingColor;
    EXPECT_FLOAT_EQ(c.r, want.r);
    EXPECT_FLOAT_EQ(c.g, want.g);
    EXPECT_FLOAT_EQ(c.b, want.b);
}

TEST_F(FlowTest, AnUnansweredConsentQuestionHoldsTheSplashUntilAnswered) {
    askConsent = true;
    Start("Splash");
    h.StepSeconds(Korvo::Strakka::SplashScene::kLoadSeconds + 1.5);
    EXPECT_EQ(SceneName(), "Splash");
    EXPECT_FALSE(Bar()->finished());
    TapObject("Yes");
    h.StepSeconds(1.2);
    EXPECT_EQ(SceneName(), "Menu");
}

}  // namespace
}  // namespace screens_test
