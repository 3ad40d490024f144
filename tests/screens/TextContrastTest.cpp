// Every text a player reads, measured on the drawn frame against what is behind it: 4.5:1, or
// 3:1 from 24 px up, on the menu, the level list, the level screen, the level-complete panel,
// the last screen and the popups, in every theme, in a phone's window and in a wide one. A
// failure names the text, where it is and how far it falls short.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "engine/render/Letterbox.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "screens/NoInternetPopup.h"
#include "screens/QuitChallengePopup.h"
#include "screens/SettingPopup.h"
#include "screens/SharedUIManager.h"
#include "screens/StorePopup.h"
#include "tests/screens/FlowFixture.h"
#include "tests/screens/LevelScreenFixture.h"
#include "tests/screens/TextContrast.h"

namespace screens_test {
namespace {

using Korvo::Strakka::SharedUIManager;
using Param = std::tuple<int, int, int>;  // width, height, theme id

std::string Name(const ::testing::TestParamInfo<Param>& info) {
    const auto [w, hgt, theme] = info.param;
    return std::to_string(w) + "x" + std::to_string(hgt) + "_theme" + std::to_string(theme);
}

// A window of w x hgt shows the game letterboxed to its portrait view, as the real back ends
// do (the side bars carry no text): that view is what is drawn and read.
bool OpenWindow(monetization_test::DrawnFrames& drawn, testing_support::TestHarness& h, int w,
                int hgt) {
    const engine::LetterboxRect view = engine::Letterbox(w, hgt, 9.f / 16.f);
    if (!drawn.Open(h, view.width, view.height)) return false;
    h.SetWindow(w, hgt);
    return true;
}

const auto kParams = ::testing::Combine(::testing::Values(450, 1280), ::testing::Values(800),
                                        ::testing::Range(0, 8));

class LevelTextContrastTest : public LevelScreenTest, public ::testing::WithParamInterface<Param> {
  protected:
    void Expect(const std::string& screen) {
        const auto [w, hgt, theme] = GetParam();
        const std::string tag = screen + "-" + std::to_string(w) + "-" + std::to_string(theme);
        const std::vector<TextReading> readings = ReadTexts(drawn, h, tag);
        EXPECT_FALSE(readings.empty()) << screen << ": no text was found";
        EXPECT_EQ(Unreadable(readings), "") << screen;
    }
    monetization_test::DrawnFrames drawn;
};

TEST_P(LevelTextContrastTest, EveryTextOfTheLevelScreensReads) {
    const auto [w, hgt, theme] = GetParam();
    PrefManager::SetInt("Theme", theme);
    PrefManager::SetInt("Normal_Level_Complete", 11);
    Enter("Normal", 12);
    ASSERT_TRUE(OpenWindow(drawn, h, w, hgt));
    h.StepSeconds(0.8, 0.05);
    Expect("level");

    DrawSolution();
    h.StepSeconds(3.6, 0.1);
    Expect("complete");
    TapObject("NextLevelButton");
    h.StepSeconds(0.8, 0.05);

    const std::pair<const char*, std::function<Korvo::Popup*()>> popups[] = {
        {"settings", [] { return SharedUIManager::Open<Korvo::Strakka::SettingPopup>(); }},
        {"quit", [] { return SharedUIManager::Open<Korvo::Strakka::QuitChallengePopup>(); }},
        {"no-internet", [] { return SharedUIManager::Open<Korvo::Strakka::NoInternetPopup>(); }},
        {"store", [] { return SharedUIManager::Open<Korvo::Strakka::StorePopup>(); }},
    };
    for (const auto& [name, open] : popups) {
        Korvo::Popup* popup = open();
        ASSERT_NE(popup, nullptr) << name;
        h.StepSeconds(0.6, 0.05);
        Expect(name);
        popup->Close();
        h.StepSeconds(0.6, 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, LevelTextContrastTest, kParams, Name);

class MenuTextContrastTest : public FlowTest, public ::testing::WithParamInterface<Param> {
  protected:
    monetization_test::DrawnFrames drawn;
};

TEST_P(MenuTextContrastTest, EveryTextOfTheMenuAndTheLevelListReads) {
    const auto [w, hgt, theme] = GetParam();
    PrefManager::SetInt("Theme", theme);
    PrefManager::SetInt("Normal_Level_Complete", 12);
    PrefManager::SetInt("Special_Level_Complete", 1);
    PrefManager::SetInt("Stars_Normal_1", 3);
    Start("Menu");
    RewardedToday();
    ASSERT_TRUE(OpenWindow(drawn, h, w, hgt));
    h.StepSeconds(0.8, 0.05);
    const std::string tag = std::to_string(w) + "-" + std::to_string(theme);
    std::vector<TextReading> readings = ReadTexts(drawn, h, "menu-" + tag);
    EXPECT_FALSE(readings.empty());
    EXPECT_EQ(Unreadable(readings), "") << "menu";
    ShowLevelList();
    h.StepSeconds(0.8, 0.05);
    readings = ReadTexts(drawn, h, "levels-" + tag);
    EXPECT_FALSE(readings.empty());
    EXPECT_EQ(Unreadable(readings), "") << "level list";
}

INSTANTIATE_TEST_SUITE_P(Themes, MenuTextContrastTest, kParams, Name);

}  // namespace
}  // namespace screens_test
