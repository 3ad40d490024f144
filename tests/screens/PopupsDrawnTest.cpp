// The popups drawn for real (the software surface of headless screenshots) at a phone's size, in
// a wide and in a tall window: each card fits the screen with its face light and the game dimmed
// around it; two open at once show the later one over the first one's card. With
// STRAKKA_KEEP_SHOTS=DIR the frames are kept there as PNGs for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/RectTransform.h"
#include "screens/DailyRewardPopup.h"
#include "screens/NoInternetPopup.h"
#include "screens/QuitChallengePopup.h"
#include "screens/SettingPopup.h"
#include "screens/SharedUIManager.h"
#include "screens/ShopPopup.h"
#include "screens/SpecialCompletedPopup.h"
#include "screens/SpecialLevelPopup.h"
#include "screens/StorePopup.h"
#include "tests/monetization/DrawnFrames.h"
#include "tests/screens/PopupFixture.h"

namespace screens_test {
namespace {

using Korvo::Strakka::SharedUIManager;

class PopupsDrawnTest : public PopupTest,
                        public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    std::shared_ptr<engine::Texture> Frame(const std::string& name) { return drawn.Frame(h, name); }
    void Open(int width, int height) {
        ASSERT_TRUE(drawn.Open(h, width, height));
        // Every frame is drawn for real: fewer, longer frames keep the test quick.
        Enter(true, 0.05);
    }
    // The card's screen rectangle in PNG rows (top-left origin).
    engine::Rect CardRect(Korvo::Popup* popup, int screenHeight) const {
        auto* rect = Part(popup, "Card")->GetComponent<engine::RectTransform>();
        engine::Rect r = rect->ScreenBounds();
        r.y = static_cast<float>(screenHeight) - (r.y + r.height);
        return r;
    }
    static float Brightness(engine::Color c) { return c.r + c.g + c.b; }

    monetization_test::DrawnFrames drawn;
};

TEST_P(PopupsDrawnTest, EveryCardFitsWithALightFaceOverTheDimmedGame) {
    const auto [w, hgt] = GetParam();
    Open(w, hgt);
    const std::string tag = std::to_string(w) + "x" + std::to_string(hgt);
    auto plain = Frame("popups-game-" + tag);
    ASSERT_TRUE(plain);

    const std::pair<const char*, std::function<Korvo::Popup*()>> popups[] = {
        {"settings", [] { return SharedUIManager::Open<Korvo::Strakka::SettingPopup>(); }},
        {"daily-reward", [] { return SharedUIManager::Open<Korvo::Strakka::DailyRewardPopup>(); }},
        {"no-internet", [] { return SharedUIManager::Open<Korvo::Strakka::NoInternetPopup>(); }},
        {"quit", [] { return SharedUIManager::Open<Korvo::Strakka::QuitChallengePopup>(); }},
        {"special-level",
         [] { return SharedUIManager::Open<Korvo::Strakka::SpecialLevelPopup>(); }},
        {"special-completed",
         [] { return SharedUIManager::Open<Korvo::Strakka::SpecialCompletedPopup>(); }},
        {"store", [] { return SharedUIManager::Open<Korvo::Strakka::StorePopup>(); }},
        {"shop", [] { return SharedUIManager::Open<Korvo::Strakka::ShopPopup>(); }},
    };
    for (const auto& [name, open] : popups) {
        SCOPED_TRACE(name);
        Korvo::Popup* popup = open();
        ASSERT_NE(popup, nullptr);
        h.StepSeconds(0.6, 0.05);
        const engine::Rect card = CardRect(popup, hgt);
        // The whole card, with the badge on its top edge, is on the screen.
        EXPECT_GE(card.x, 0.f);
        EXPECT_LE(card.x + card.width, static_cast<float>(w));
        EXPECT_GE(card.y - card.height * 0.08f, 0.f);
        EXPECT_LE(card.y + card.height, static_cast<float>(hgt));
        auto shot = Frame(std::string("popup-") + name + "-" + tag);
        ASSERT_TRUE(shot);
        const int insideX = static_cast<int>(card.x + card.width * 0.06f);
        const int insideY = static_cast<int>(card.y + card.height * 0.5f);
        EXPECT_GT(Brightness(shot->GetPixel(insideX, insideY)), 2.7f);
        EXPECT_LT(Brightness(shot->GetPixel(2, hgt / 3)),
                  Brightness(plain->GetPixel(2, hgt / 3)) - 0.02f);
        popup->Close();
        h.StepSeconds(0.6, 0.05);
    }

    // Two at once: the daily reward over the settings card, each over its own layer.
    Korvo::Popup* settings = SharedUIManager::Open<Korvo::Strakka::SettingPopup>();
    h.StepSeconds(0.3, 0.05);
    Korvo::Popup* reward = SharedUIManager::Open<Korvo::Strakka::DailyRewardPopup>();
    h.StepSeconds(0.6, 0.05);
    auto both = Frame("popups-two-" + tag);
    ASSERT_TRUE(both);
    const engine::Rect under = CardRect(settings, hgt);
    const engine::Rect over = CardRect(reward, hgt);
    // A point of the settings card outside the reward card is dimmed by the reward's layer.
    const int x = static_cast<int>(under.x + under.width * 0.06f);
    const int y = static_cast<int>(under.y + under.height * 0.04f);
    ASSERT_TRUE(y < over.y);
    const float dimmed = Brightness(both->GetPixel(x, y));
    EXPECT_LT(dimmed, 2.4f);
    EXPECT_GT(dimmed, Brightness(both->GetPixel(2, hgt / 3)));
    EXPECT_GT(Brightness(both->GetPixel(static_cast<int>(over.x + over.width * 0.06f),
                                        static_cast<int>(over.y + over.height * 0.5f))),
              2.7f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PopupsDrawnTest,
                         ::testing::Values(std::pair{450, 800}, std::pair{1280, 800},
                                           std::pair{450, 1000}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace screens_test
