// The in-window stand-ins drawn for real (the software surface of headless screenshots): the
// review card, the share card and the ad overlay cover what they should, at a phone's size and
// in a wide window. The frames are kept as PNGs in the test's folder for a look.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/RectTransform.h"
#include "monetization/AdsManager.h"
#include "monetization/AppRating.h"
#include "monetization/MyRemoteConfig.h"
#include "progress/Theme.h"
#include "sdk/RendererCapture.h"
#include "shop/ThemeColors.h"
#include "tests/monetization/DrawnFrames.h"
#include "tests/monetization/ServicesFixture.h"

namespace monetization_test {
namespace {

class CardsDrawnTest : public ServicesTest {
  protected:
    std::shared_ptr<engine::Texture> Frame(const std::string& name) { return drawn.Frame(h, name); }
    void Open(int width, int height) {
        ASSERT_TRUE(drawn.Open(h, width, height));
        EnterMain();
        ASSERT_TRUE(
            StepUntil([] { return Korvo::MyRemoteConfig::Instance()->remoteValueLoadCompleted; }));
        h.StepSeconds(1.0);
    }
    static float Brightness(engine::Color c) { return c.r + c.g + c.b; }
    void Check(int width, int height);

    monetization_test::DrawnFrames drawn;
};

// A light pixel inside the named card, left of its texts, in PNG rows (top-left origin).
engine::Vector2 InsideCard(const std::string& layer, int screenHeight) {
    engine::GameObject* go = engine::GameObject::Find(layer);
    engine::Transform* card = go ? go->transform().Find("Card") : nullptr;
    auto* rect = card ? card->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return {-1.f, -1.f};
    const engine::Rect r = rect->ScreenBounds();
    return {r.x + r.width * 0.04f, static_cast<float>(screenHeight) - (r.y + r.height * 0.5f)};
}

void CardsDrawnTest::Check(int w, int h) {
    Open(w, h);
    const std::string tag = std::to_string(w);
    auto plain = Frame("game-" + tag);
    ASSERT_TRUE(plain);
    // The banner: a strip at the very bottom in the theme's banner colour (dark on Dusk).
    const Korvo::Strakka::Theme* theme = Korvo::Strakka::ThemeColors::Current();
    ASSERT_NE(theme, nullptr);
    EXPECT_NEAR(Brightness(plain->GetPixel(5, h - 5)), Brightness(theme->bannerColor), 0.03f);
    EXPECT_LT(Brightness(plain->GetPixel(5, h - 5)), 0.4f);

    engine::FindObjectOfType<Korvo::AppRating>()->RateAndReview();
    this->h.Step(2);
    const engine::Vector2 inReview = InsideCard("ReviewCard", h);
    auto review = Frame("review-" + tag);
    ASSERT_TRUE(review);
    // The card's light face, and the game dimmed around it.
    EXPECT_GT(
        Brightness(review->GetPixel(static_cast<int>(inReview.x), static_cast<int>(inReview.y))),
        2.7f);
    EXPECT_LT(Brightness(review->GetPixel(2, h / 3)), Brightness(plain->GetPixel(2, h / 3)));
    TapObject("ReviewSubmit");
    this->h.Step(2);

    sdk::ShareIntent intent;
    intent.subject = "I challenge you to beat my high score in Strakka";
    intent.text =
        "I challenge you to beat my high score in Strakka. . Get the Strakka app from the "
        "link below. \nCheers\n\nhttps://play.google.com/store/apps/details?id=com.korvo.strakka";
    intent.chooserTitle = "Share your high score";
    intent.stream = this->h.TempDir() / ("game-" + tag + ".png");
    share->StartChooser(intent);
    const engine::Vector2 inShare = InsideCard("ShareCard", h);
    auto card = Frame("share-" + tag);
    ASSERT_TRUE(card);
    EXPECT_GT(Brightness(card->GetPixel(static_cast<int>(inShare.x), static_cast<int>(inShare.y))),
              2.7f);
    // The whole card fits the screen.
    EXPECT_GE(inShare.y, 0.f);
    TapObject("ShareDone");
    this->h.Step();

    ASSERT_TRUE(StepUntil(
        [this] { return ads->IsReady(sdk::AdFormat::Interstitial, "android-inter"); }, 600));
    AdsManager::ShowInterstitial("NextLevel", nullptr);
    this->h.Step();
    auto ad = Frame("ad-" + tag);
    ASSERT_TRUE(ad);
    // Above everything, the banner included.
    EXPECT_LT(Brightness(ad->GetPixel(w / 4, h / 2)), 0.25f);
    EXPECT_LT(Brightness(ad->GetPixel(5, h - 5)), 0.25f);
    TapObject("AdClose");
    this->h.Step(2);
}

TEST_F(CardsDrawnTest, AtAPhonesSize) {
    Check(450, 800);
}

TEST_F(CardsDrawnTest, InAWideWindow) {
    Check(1200, 700);
}

}  // namespace
}  // namespace monetization_test
