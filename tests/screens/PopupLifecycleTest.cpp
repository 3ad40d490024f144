// Popups as the player meets them in "Main": each grows from zero scale over its own dimming
// layer, which fades in and out; closing destroys both after the delay, once, however often it is
// asked; two popups open at once keep their own layers and are drawn each over its own; the layer
// keeps the pointer off whatever lies below.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/PopupTemplates.h"
#include "screens/SharedUIManager.h"
#include "tests/screens/PopupFixture.h"

namespace screens_test {
namespace {

using Korvo::Strakka::PopupTemplates;
using Korvo::Strakka::SharedUIManager;

float LayerAlpha(const Korvo::Popup* popup) {
    return popup->m_background->GetComponent<engine::Image>()->color().a;
}

int DrawIndex(const engine::GameObject* go) {
    const auto order = engine::Canvas::DrawingOrder();
    const auto it = std::find(order.begin(), order.end(), go->GetComponent<engine::Canvas>());
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

TEST_F(PopupTest, APopupGrowsOverItsFadingLayerAndIsDestroyedWithItOnceAfterClosing) {
    Enter();
    Korvo::Popup* popup = SharedUIManager::SettingPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform().parent()->gameObject().name(), "Canvas");
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0.f);
    ASSERT_TRUE(popup->m_background);
    EXPECT_FLOAT_EQ(LayerAlpha(popup), 0.f);
    // The layer lies directly behind its popup.
    EXPECT_EQ(popup->m_background->transform().GetSiblingIndex() + 1,
              popup->transform().GetSiblingIndex());

    h.StepSeconds(PopupTemplates::OPEN_SECONDS / 2);
    EXPECT_GT(popup->transform().localScale().x, 0.2f);
    EXPECT_LT(LayerAlpha(popup), 0.9f);
    h.StepSeconds(Korvo::Popup::OPEN_FADE_SECONDS);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(LayerAlpha(popup), 1.f);

    engine::Ref<Korvo::Popup> kept(popup);
    engine::Ref<engine::GameObject> layer = popup->m_background;
    popup->Close();
    popup->Close();  // a second close while closing changes nothing
    h.Step();
    EXPECT_TRUE(
        kept->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().IsName("Close"));
    h.StepSeconds(Korvo::Popup::CLOSE_FADE_SECONDS);
    EXPECT_FLOAT_EQ(LayerAlpha(kept.get()), 0.f);
    EXPECT_FLOAT_EQ(kept->transform().localScale().x, 0.f);
    EXPECT_TRUE(kept) << "still there until its destroy delay has passed";
    h.StepSeconds(kept->destroyTime - Korvo::Popup::CLOSE_FADE_SECONDS + 0.05);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(layer);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Layers().empty());
    for (const auto& entry : h.log().Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
}

TEST_F(PopupTest, TwoPopupsOpenAtOnceKeepTheirOwnLayersAndEachIsDrawnOverItsOwn) {
    Enter();
    Korvo::Popup* first = SharedUIManager::SettingPopup();
    Korvo::Popup* second = SharedUIManager::DailyRewardPopup();
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->m_background.get(), second->m_background.get());
    EXPECT_EQ(Layers().size(), 2u);
    h.StepSeconds(0.5);

    // Back to front: first's layer, first, second's layer, second.
    const int order[] = {DrawIndex(first->m_background.get()), DrawIndex(&first->gameObject()),
                         DrawIndex(second->m_background.get()), DrawIndex(&second->gameObject())};
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)) && order[0] >= 0)
        << order[0] << " " << order[1] << " " << order[2] << " " << order[3];

    // Only the top popup takes the pointer: its button closes it, the one below stays.
    engine::Ref<Korvo::Popup> top(second);
    TapPart(second, "Card/OkButton");
    h.StepSeconds(0.5);
    EXPECT_FALSE(top);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0], first);
    ASSERT_EQ(Layers().size(), 1u);
    EXPECT_EQ(Layers()[0], first->m_background.get());
    EXPECT_FLOAT_EQ(LayerAlpha(first), 1.f);
}

TEST_F(PopupTest, TheSettingsButtonOpensThePopupAndTheLayerKeepsThePointerOffTheScreenBelow) {
    Enter();
    TapObject("SettingsButton");
    h.StepSeconds(0.5);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0]->gameObject().name(), "SettingPopup");
    const int clicks = Plays("Click");

    // The settings button is still drawn under the layer, but a tap there reaches the layer.
    TapObject("SettingsButton");
    h.StepSeconds(0.5);
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Plays("Click"), clicks);
}

TEST_F(PopupTest, APopupDestroyedWithoutClosingTakesItsLayerAlong) {
    Enter();
    Korvo::Popup* popup = SharedUIManager::StorePopup();
    ASSERT_NE(popup, nullptr);
    engine::Ref<engine::GameObject> layer = popup->m_background;
    engine::Object::Destroy(&popup->gameObject());
    h.Step();
    EXPECT_FALSE(layer);
}

TEST_F(PopupTest, EveryPropertyOpensItsOwnPopupAndAManagerWithoutTemplatesOpensNothing) {
    Enter();
    EXPECT_EQ(SharedUIManager::ShopPopup()->gameObject().name(), "ShopPopup");
    EXPECT_EQ(SharedUIManager::StorePopup()->gameObject().name(), "StorePopup");
    EXPECT_EQ(SharedUIManager::SettingPopup()->gameObject().name(), "SettingPopup");
    EXPECT_EQ(SharedUIManager::SpecialLevelPopup()->gameObject().name(), "SpecialLevelPopup");
    EXPECT_EQ(SharedUIManager::SpecialCompletedPopup()->gameObject().name(),
              "SpecialCompletedPopup");
    EXPECT_EQ(SharedUIManager::QuitChallengePopup()->gameObject().name(), "QuitChallengePopup");
    EXPECT_EQ(SharedUIManager::NoInternetPopup()->gameObject().name(), "NoInternetPopup");
    EXPECT_EQ(SharedUIManager::DailyRewardPopup()->gameObject().name(), "DailyRewardPopup");
    EXPECT_EQ(Popups().size(), 8u);
    EXPECT_EQ(Layers().size(), 8u);
    ASSERT_NE(SharedUIManager::Popup()->popupCpn.get(), nullptr);
    EXPECT_EQ(SharedUIManager::Popup()->popupCpn->gameObject().name(), "DailyRewardPopup");

    SharedUIManager::Instance()->_storePopup = {};
    EXPECT_EQ(SharedUIManager::StorePopup(), nullptr);
    EXPECT_TRUE(Logged("PopupOpener: the popup to open has no template; nothing is opened"));
    EXPECT_EQ(Popups().size(), 8u);
}

}  // namespace
}  // namespace screens_test
