// The shop as a player meets it: the popup over the game scene, its three tabs, taps on tiles,
// the rewarded ad of the simulated network watched to the end or closed early, and what the
// board shows on the next frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "monetization/MyRemoteConfig.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "puzzle/GameBoard.h"
#include "puzzle/Piece.h"
#include "puzzle/PolyLine.h"
#include "screens/SharedUIManager.h"
#include "screens/ShopPopup.h"
#include "shop/ShopItemTile.h"
#include "tests/monetization/ServicesFixture.h"

namespace shop_test {
namespace {

using Korvo::Strakka::ShopItemScriptObject;

class ShopTest : public monetization_test::ServicesTest {
  protected:
    // Into "Main" with the remote values in and a rewarded ad loaded, then the shop opened.
    void OpenShop() {
        EnterMain();
        ASSERT_TRUE(
            StepUntil([] { return Korvo::MyRemoteConfig::Instance()->remoteValueLoadCompleted; }));
        h.StepSeconds(1.0);  // the network's load latency
        Korvo::Strakka::SharedUIManager::Open<Korvo::Strakka::ShopPopup>();
        h.StepSeconds(0.5);  // the card opens
    }
    void ShowTab(const std::string& tab) {
        TapObject(tab);
        h.Step();
    }
    ShopItemTile* Tile(const std::string& keyName) const {
        engine::GameObject* go = Active(keyName);
        return go ? go->GetComponent<ShopItemTile>() : nullptr;
    }
    bool Shows(const std::string& keyName, const std::string& part) const {
        engine::GameObject* go = Active(keyName);
        engine::Transform* t = go ? go->transform().Find(part) : nullptr;
        return t && t->gameObject().activeInHierarchy();
    }
    std::string AdsLeft(const std::string& keyName) const { return TextOf(keyName + "/Ad/Count"); }
    // Watches the rewarded ad that a tap put up to its end and closes it.
    void WatchAd() {
        ASSERT_NE(Active("AdOverlay"), nullptr);
        h.StepSeconds(5.2);
        ASSERT_EQ(TextOf("AdOverlay/Countdown"), "Reward granted");
        TapObject("AdClose");
        h.Step(2);
        h.StepSeconds(1.0);  // the next ad loads
    }
    ShopItemScriptObject ownCatalogue;
    static const ShopItemScriptObject& Shop() { return *ResourceManager::ShopItemScriptObject(); }
};

TEST_F(ShopTest, AFreshInstallHasItemZeroOfEachTabInUseAndPricesOnTheLockedTiles) {
    OpenShop();
    struct Tab {
        const char* tab;
        const char* first;
        const char* free;    // an item with ads 0 other than item 0, or ""
        const char* locked;  // an item with ads 2
    };
    for (const Tab& t : {Tab{"PensTab", "Pen_None", "Pen_Pencil", "Pen_Feather"},
                         Tab{"LinesTab", "Line_Snow", "", "Line_Gold"},
                         Tab{"ThemesTab", "Theme_Dusk", "", "Theme_Ember"}}) {
        SCOPED_TRACE(t.tab);
        ShowTab(t.tab);
        ASSERT_NE(Tile(t.first), nullptr);
        EXPECT_TRUE(Tile(t.first)->IsSelected());
        EXPECT_TRUE(Shows(t.first, "InUse"));
        EXPECT_FALSE(Shows(t.first, "Ad"));
        EXPECT_FALSE(Shows(t.locked, "InUse"));
        EXPECT_TRUE(Shows(t.locked, "Ad"));
        EXPECT_EQ(AdsLeft(t.locked), "2");
        if (*t.free) {
            EXPECT_FALSE(Shows(t.free, "Ad"));
            EXPECT_FALSE(Shows(t.free, "InUse"));
        }
    }
    // Only one tile of a tab is highlighted.
    ShowTab("LinesTab");
    int highlighted = 0;
    for (const auto& line : Shop().Lines) {
        ASSERT_NE(Tile(line.keyName), nullptr) << line.keyName;
        highlighted += Tile(line.keyName)->IsSelected() ? 1 : 0;
    }
    EXPECT_EQ(highlighted, 1);
    EXPECT_EQ(Shop().Pen()->penIcon(), nullptr);
}

TEST_F(ShopTest, AnOwnedTileIsPutToUseAtOnceAndLeavesTheOtherTabsAlone) {
    PrefManager::SetInt("Line", 0);
    PrefManager::SetInt("Theme", 0);
    OpenShop();
    TapObject("Pen_Pencil");  // ads 0: owned from the start
    h.Step();
    EXPECT_EQ(Active("AdOverlay"), nullptr);
    EXPECT_EQ(PrefManager::GetInt("Pen", 0), 1);
    EXPECT_TRUE(Tile("Pen_Pencil")->IsSelected());
    EXPECT_FALSE(Tile("Pen_None")->IsSelected());
    EXPECT_FALSE(Shows("Pen_None", "InUse"));
    EXPECT_EQ(Shop().Pen()->penIcon(), Shop().Pens[1].icon);
    EXPECT_NE(Shop().Pen()->penIcon(), nullptr);
    EXPECT_EQ(PrefManager::GetInt("Line", -1), 0);
    EXPECT_EQ(PrefManager::GetInt("Theme", -1), 0);

    // The highlighted tile again: nothing happens, no ad is asked for.
    TapObject("Pen_Pencil");
    h.Step();
    EXPECT_EQ(Active("AdOverlay"), nullptr);
    EXPECT_TRUE(Events("reward_attempt").empty());
    EXPECT_EQ(PrefManager::GetInt("Pen", 0), 1);
    EXPECT_TRUE(Tile("Pen_Pencil")->IsSelected());
}

TEST_F(ShopTest, ALockedTileAsksForAnAdPerTapAndTheLastRewardOwnsItWithoutPuttingItToUse) {
    OpenShop();
    ShowTab("LinesTab");
    const std::string gold = "Line_Gold";  // ads 2
    TapObject(gold);
    h.Step();
    ASSERT_NE(Active("AdOverlay"), nullptr);
    EXPECT_EQ(TextOf("AdOverlay/Placement"), "for \"BuyItem_Line_Gold\"");
    // Closed early: nothing earned.
    TapObject("AdClose");
    h.Step(2);
    h.StepSeconds(1.0);
    EXPECT_EQ(PrefManager::GetInt(gold, 0), 0);
    EXPECT_EQ(AdsLeft(gold), "2");

    TapObject(gold);
    h.Step();
    WatchAd();
    EXPECT_EQ(PrefManager::GetInt(gold, 0), 1);
    EXPECT_TRUE(Shows(gold, "Ad"));
    EXPECT_EQ(AdsLeft(gold), "1");

    TapObject(gold);
    h.Step();
    WatchAd();
    EXPECT_EQ(PrefManager::GetInt(gold, 0), 2);
    EXPECT_FALSE(Shows(gold, "Ad"));
    EXPECT_FALSE(Tile(gold)->IsSelected());
    EXPECT_TRUE(Tile("Line_Snow")->IsSelected());
    EXPECT_EQ(PrefManager::GetInt("Line", 0), 0);

    // Owned now: the next tap puts it to use, and the board's lines and points wear it on the
    // next frame.
    TapObject(gold);
    h.Step();
    EXPECT_EQ(Active("AdOverlay"), nullptr);
    EXPECT_EQ(PrefManager::GetInt("Line", 0), 4);
    EXPECT_TRUE(Tile(gold)->IsSelected());
    EXPECT_FALSE(Tile("Line_Snow")->IsSelected());
    const engine::Color goldColor = Shop().Lines[4].lineColor;
    auto* board = engine::FindObjectOfType<GameBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->LineColor(), goldColor);
    const auto pieces = engine::FindObjectsOfType<Piece>();
    ASSERT_FALSE(pieces.empty());
    for (const Piece* piece : pieces) EXPECT_EQ(piece->Color(), goldColor);
}

TEST_F(ShopTest, ALockedItemZeroShowsNoPriceButStillAsksForAnAd) {
    // A catalogue whose item 0 costs an ad, with item 1 free and in use.
    PrefManager::SetInt("Theme", 1);
    OpenShop();
    ShopItemScriptObject& shop = ownCatalogue;
    shop = *ResourceManager::ShopItemScriptObject();
    shop.Themes.resize(2);
    shop.Themes[0].ads = 1;
    shop.Themes[1].ads = 0;
    ResourceManager::Instance()->SetShopItemScriptObject(&shop);
    // A shop opened after the change shows it.
    TapObject("CloseButton");
    h.StepSeconds(0.5);
    Korvo::Strakka::SharedUIManager::Open<Korvo::Strakka::ShopPopup>();
    h.StepSeconds(0.5);
    ShowTab("ThemesTab");
    const std::string first = shop.Themes[0].keyName;
    EXPECT_FALSE(Shows(first, "Ad"));
    EXPECT_TRUE(Tile(shop.Themes[1].keyName)->IsSelected());

    TapObject(first);
    h.Step();
    EXPECT_NE(Active("AdOverlay"), nullptr);
    WatchAd();
    EXPECT_EQ(PrefManager::GetInt(first, 0), 1);
    EXPECT_FALSE(Tile(first)->IsSelected());
    EXPECT_EQ(PrefManager::GetInt("Theme", 0), 1);
    TapObject(first);
    h.Step();
    EXPECT_EQ(PrefManager::GetInt("Theme", -1), 0);
    EXPECT_TRUE(Tile(first)->IsSelected());
    EXPECT_FALSE(Tile(shop.Themes[1].keyName)->IsSelected());
}

TEST_F(ShopTest, AStoredSelectionOutsideItsListReadsItemZeroAndIsKept) {
    PrefManager::SetInt("Line", 40);
    PrefManager::SetInt("Pen", -3);
    OpenShop();
    EXPECT_EQ(Shop().Line(), &Shop().Lines[0]);
    EXPECT_EQ(Shop().Pen(), &Shop().Pens[0]);
    EXPECT_EQ(engine::FindObjectOfType<GameBoard>()->LineColor(), Shop().Lines[0].lineColor);
    EXPECT_TRUE(Tile("Pen_None")->IsSelected());
    ShowTab("LinesTab");
    EXPECT_TRUE(Tile("Line_Snow")->IsSelected());
    EXPECT_TRUE(Shows("Line_Snow", "InUse"));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning,
                                 "the stored \"Line\" selection 40 is not an item"));
    EXPECT_EQ(PrefManager::GetInt("Line", 0), 40);
    // Picking another line replaces it.
    TapObject("Line_Snow");
    h.Step();
    EXPECT_EQ(PrefManager::GetInt("Line", 0), 40);  // the highlighted tile does nothing
    PrefManager::SetInt("Line_Aqua", 1);
    ShowTab("PensTab");
    ShowTab("LinesTab");
    TapObject("Line_Aqua");
    h.Step();
    EXPECT_EQ(PrefManager::GetInt("Line", 0), 1);
    EXPECT_FALSE(Tile("Line_Snow")->IsSelected());
}

TEST_F(ShopTest, AThemeAndAPenPickedInTheShopShowInTheGameOnTheNextFrameAndMove) {
    PrefManager::SetInt("Theme_Ocean", 1);
    OpenShop();
    engine::GameObject* background = engine::GameObject::Find("Background");
    ASSERT_NE(background, nullptr);
    auto* backdrop = background->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(backdrop->sprite(), Shop().Themes[0].background);

    ShowTab("ThemesTab");
    TapObject("Theme_Ocean");
    h.Step();
    EXPECT_EQ(PrefManager::GetInt("Theme", 0), 1);
    EXPECT_EQ(backdrop->sprite(), Shop().Themes[1].background);

    ShowTab("PensTab");
    TapObject("Pen_Pencil");
    h.Step();
    TapObject("CloseButton");
    h.StepSeconds(0.5);
    EXPECT_EQ(Active("ShopPopup"), nullptr);
    // The pen follows the finger with the pencil's picture, opaque.
    auto* board = engine::FindObjectOfType<GameBoard>();
    const engine::Vector2 from = board->PieceOfEntry(0)->transform().position().xy();
    const engine::Vector2 to = board->PieceOfEntry(1)->transform().position().xy();
    h.TouchDownWorld(from);
    h.Step();
    h.TouchMoveWorld(from + (to - from) * 0.5f);
    h.Step();
    engine::GameObject* pen = Active("Pen");
    ASSERT_NE(pen, nullptr);
    auto* image = pen->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(image->sprite(), Shop().Pens[1].icon);
    EXPECT_EQ(image->color(), engine::Color::White());
    h.TouchUpWorld(from + (to - from) * 0.5f);
    h.Step();
}

// The player opens the shop from the level screen's own button, with half a stroke drawn.
TEST_F(ShopTest, TheLevelScreensShopButtonOpensTheShopAndItsPicksDressTheOpenLevelNextFrame) {
    PrefManager::SetInt("Theme_Ocean", 1);
    PrefManager::SetInt("Line_Aqua", 1);
    EnterMain();
    ASSERT_TRUE(
        StepUntil([] { return Korvo::MyRemoteConfig::Instance()->remoteValueLoadCompleted; }));
    h.StepSeconds(1.0);
    auto* board = engine::FindObjectOfType<GameBoard>();
    ASSERT_NE(board, nullptr);
    const engine::Vector2 from = board->PieceOfEntry(0)->transform().position().xy();
    const engine::Vector2 to = board->PieceOfEntry(1)->transform().position().xy();
    h.TouchDownWorld(from);
    h.Step();
    h.TouchMoveWorld(to);
    h.Step();
    h.TouchUpWorld(to);
    h.Step();
    ASSERT_NE(board->StrokeLine(), nullptr);
    EXPECT_EQ(board->StrokeLine()->Color(), Shop().Lines[0].lineColor);

    TapObject("ShopButton");
    h.StepSeconds(0.5);
    ASSERT_NE(Active("ShopPopup"), nullptr);
    ASSERT_NE(Active("GamePlayPanel"), nullptr);
    auto* backdrop = engine::GameObject::Find("Background")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(backdrop->sprite(), Shop().Themes[0].background);

    ShowTab("ThemesTab");
    TapObject("Theme_Ocean");
    h.Step();
    EXPECT_EQ(backdrop->sprite(), Shop().Themes[1].background);
    EXPECT_EQ(backdrop->color(), engine::Color::White());  // a normal level: no special tint

    ShowTab("LinesTab");
    TapObject("Line_Aqua");
    h.Step();
    const engine::Color aqua = Shop().Lines[1].lineColor;
    ASSERT_NE(aqua, Shop().Lines[0].lineColor);
    EXPECT_EQ(board->LineColor(), aqua);
    // The stroke already drawn takes the new colour too, not only the next one.
    ASSERT_NE(board->StrokeLine(), nullptr);
    EXPECT_EQ(board->StrokeLine()->Color(), aqua);
    for (const Piece* piece : engine::FindObjectsOfType<Piece>()) EXPECT_EQ(piece->Color(), aqua);

    TapObject("CloseButton");
    h.StepSeconds(0.5);
    EXPECT_EQ(Active("ShopPopup"), nullptr);
    EXPECT_EQ(backdrop->sprite(), Shop().Themes[1].background);
}

}  // namespace
}  // namespace shop_test
