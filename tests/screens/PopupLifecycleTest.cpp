// Popups as the player meets them in "Main": each grows from zero scale over its own dimming
// layer, which fades in and out; closing destroys both after the delay, once, however often it is
// asked; two popups open at once keep their own layers and are drawn each over its own; the layer
// keeps the pointer off whatever lies below. Each popup class opens from the template registered
// for it; a class without a usable one opens nothing and says why.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "screens/DailyRewardPopup.h"
#include "screens/NoInternetPopup.h"
#include "screens/PopupCard.h"
#include "screens/QuitChallengePopup.h"
#include "screens/SettingPopup.h"
#include "screens/SharedUIManager.h"
#include "screens/ShopPopup.h"
#include "screens/SpecialCompletedPopup.h"
#include "screens/SpecialLevelPopup.h"
#include "screens/StorePopup.h"
#include "tests/screens/PopupFixture.h"

namespace screens_test {
namespace {

using Korvo::Strakka::DailyRewardPopup;
using Korvo::Strakka::NoInternetPopup;
using Korvo::Strakka::PopupCard;
using Korvo::Strakka::QuitChallengePopup;
using Korvo::Strakka::SettingPopup;
using Korvo::Strakka::SharedUIManager;
using Korvo::Strakka::ShopPopup;
using Korvo::Strakka::SpecialCompletedPopup;
using Korvo::Strakka::SpecialLevelPopup;
using Korvo::Strakka::StorePopup;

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
    Korvo::Popup* popup = SharedUIManager::Open<SettingPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform().parent()->gameObject().name(), "Canvas");
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 0.f);
    ASSERT_TRUE(popup->m_background);
    EXPECT_FLOAT_EQ(LayerAlpha(popup), 0.f);
    // The layer lies directly behind its popup.
    EXPECT_EQ(popup->m_background->transform().GetSiblingIndex() + 1,
              popup->transform().GetSiblingIndex());

    h.StepSeconds(PopupCard::OPEN_SECONDS / 2);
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
    Korvo::Popup* first = SharedUIManager::Open<SettingPopup>();
    Korvo::Popup* second = SharedUIManager::Open<DailyRewardPopup>();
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
    Korvo::Popup* popup = SharedUIManager::Open<StorePopup>();
    ASSERT_NE(popup, nullptr);
    engine::Ref<engine::GameObject> layer = popup->m_background;
    engine::Object::Destroy(&popup->gameObject());
    h.Step();
    EXPECT_FALSE(layer);
}

TEST_F(PopupTest, EveryRegisteredClassOpensItsOwnPopupAndAClassWithoutAUsableTemplateNone) {
    Enter();
    EXPECT_EQ(SharedUIManager::Open<ShopPopup>()->gameObject().name(), "ShopPopup");
    EXPECT_EQ(SharedUIManager::Open<StorePopup>()->gameObject().name(), "StorePopup");
    EXPECT_EQ(SharedUIManager::Open<SettingPopup>()->gameObject().name(), "SettingPopup");
    EXPECT_EQ(SharedUIManager::Open<SpecialLevelPopup>()->gameObject().name(), "SpecialLevelPopup");
    EXPECT_EQ(SharedUIManager::Open<SpecialCompletedPopup>()->gameObject().name(),
              "SpecialCompletedPopup");
    EXPECT_EQ(SharedUIManager::Open<QuitChallengePopup>()->gameObject().name(),
              "QuitChallengePopup");
    EXPECT_EQ(SharedUIManager::Open<NoInternetPopup>()->gameObject().name(), "NoInternetPopup");
    EXPECT_EQ(SharedUIManager::Open<DailyRewardPopup>()->gameObject().name(), "DailyRewardPopup");
    EXPECT_EQ(Popups().size(), 8u);
    EXPECT_EQ(Layers().size(), 8u);
    ASSERT_NE(SharedUIManager::Popup()->popupCpn.get(), nullptr);
    EXPECT_EQ(SharedUIManager::Popup()->popupCpn->gameObject().name(), "DailyRewardPopup");
    for (const auto& entry : h.log().Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;

    // A class nobody registered, an empty template and a template that builds another class:
    // each says what went wrong, returns nothing and leaves the open popups as they are.
    EXPECT_EQ(SharedUIManager::Open<Korvo::Popup>(), nullptr);
    EXPECT_TRUE(
        Logged("SharedUIManager: no popup template is registered for Korvo.Popup; nothing is "
               "opened"));
    SharedUIManager::Instance()->Register<StorePopup>({});
    EXPECT_EQ(SharedUIManager::Open<StorePopup>(), nullptr);
    EXPECT_TRUE(Logged("PopupOpener: the popup to open has no template; nothing is opened"));
    SharedUIManager::Instance()->Register<ShopPopup>(SettingPopup::Template());
    EXPECT_EQ(SharedUIManager::Open<ShopPopup>(), nullptr);
    EXPECT_TRUE(
        Logged("SharedUIManager: the template registered for Korvo.Strakka.ShopPopup builds "
               "SettingPopup without a Korvo.Strakka.ShopPopup; that clone is destroyed"));
    h.Step();
    EXPECT_EQ(Popups().size(), 8u);
    EXPECT_EQ(Layers().size(), 8u);
}

// A popup class of the game's own: one registration, and it opens, stacks and closes as the
// others do.
class NoticePopup final : public Korvo::Popup {};

TEST_F(PopupTest, ANewPopupClassOpensOnceRegistered) {
    Enter();
    EXPECT_EQ(SharedUIManager::Open<NoticePopup>(), nullptr);
    SharedUIManager::Instance()->Register<NoticePopup>(engine::Prefab([](engine::Transform* at) {
        engine::GameObject& root =
            engine::UiBuilder::MakeRect(at, "NoticePopup", engine::RectLayout::Fill())
                ->gameObject();
        root.AddComponent<NoticePopup>();
        return &root;
    }));
    Korvo::Popup* below = SharedUIManager::Open<SettingPopup>();
    NoticePopup* notice = SharedUIManager::Open<NoticePopup>();
    ASSERT_TRUE(below && notice);
    EXPECT_EQ(notice->transform().parent()->gameObject().name(), "Canvas");
    EXPECT_EQ(Popups().size(), 2u);
    EXPECT_EQ(Layers().size(), 2u);
    EXPECT_EQ(notice->m_background->transform().GetSiblingIndex() + 1,
              notice->transform().GetSiblingIndex());

    engine::Ref<NoticePopup> kept(notice);
    notice->Close();
    h.StepSeconds(kept->destroyTime + 0.05);
    EXPECT_FALSE(kept);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0], below);
}

}  // namespace
}  // namespace screens_test
