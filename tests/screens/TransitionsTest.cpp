// The one-shot cover and the banner-safe view, on the real menu scene.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "progress/ResourceManager.h"
#include "screens/CanvasTransition.h"
#include "tests/screens/FlowFixture.h"

namespace screens_test {
namespace {

TEST_F(FlowTest, TheCoverFadesInHoldsFadesOutAndRemovesItselfAcrossASceneLoad) {
    Start("Menu");
    Korvo::CanvasTransition* cover =
        Korvo::CanvasTransition::Create(h.engine(), {0.f, 0.f, 0.f, 1.f});
    engine::Ref<engine::GameObject> object(&cover->gameObject());
    const auto alpha = [&] { return object ? cover->cover->color().a : -1.f; };
    h.StepSeconds(0.25);
    EXPECT_NEAR(alpha(), 0.5f, 0.05f);
    h.engine().LoadSceneNow("Menu");  // it outlives the scene it was made in
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(alpha(), 1.f) << "held for half a second";
    h.StepSeconds(0.5);
    EXPECT_NEAR(alpha(), 0.5f, 0.05f) << "halfway out";
    h.StepSeconds(0.35);
    EXPECT_FALSE(object) << "gone once faded";
}

TEST_F(FlowTest, TheMenuStaysClearOfTheBannerWhileAdsAreOn) {
    for (const bool adsOn : {true, false}) {
        SCOPED_TRACE(adsOn ? "ads on" : "ads off");
        remote->flags["check_internet"] = adsOn;
        if (adsOn) {
            Start("Menu");
        } else {
            h.engine().LoadSceneNow("Menu");
        }
        h.StepSeconds(1.0);
        ASSERT_EQ(ResourceManager::AdsAtive(), adsOn);
        auto* view = Active("MenuPanel")->GetComponent<engine::RectTransform>();
        const float bannerPixels = ads->GetAdaptiveBannerHeight(450.f);
        ASSERT_GT(bannerPixels, 0.f);
        // The view's bottom edge on the screen: the banner's top with ads, the screen's bottom
        // without.
        EXPECT_NEAR(view->ScreenBounds().y, adsOn ? bannerPixels : 0.f, 1.f);
    }
}

}  // namespace
}  // namespace screens_test
