// The shop opened from the menu's shop button: a theme picked there is the menu's background on
// the next frame, while the level list keeps the one it was shown with until it is shown again.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "screens/LevelsPanel.h"
#include "screens/MenuUIManager.h"
#include "tests/screens/FlowFixture.h"

namespace shop_test {
namespace {

class ShopFromMenuTest : public screens_test::FlowTest {
  protected:
    engine::SpritePtr SpriteOf(const std::string& name) const {
        engine::GameObject* go = engine::GameObject::Find(name);
        auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite() : nullptr;
    }
    // The level list's own background, shown or not.
    static engine::SpritePtr ListBackground() {
        auto* manager = Korvo::Strakka::Menu::UIManager::Instance();
        auto* panel = manager ? manager->LevelsPanel() : nullptr;
        return panel && panel->_background ? panel->_background->sprite() : nullptr;
    }
    static const Korvo::Strakka::Theme& ThemeAt(int i) {
        return ResourceManager::ShopItemScriptObject()->Themes[static_cast<std::size_t>(i)];
    }
};

TEST_F(ShopFromMenuTest, AThemePickedInTheShopDressesTheMenuAtOnceAndTheLevelListWhenNextShown) {
    PrefManager::SetInt("Theme_Forest", 2);  // owned
    RewardedToday();
    Start("Menu");
    h.StepSeconds(1.0);
    ASSERT_EQ(SceneName(), "Menu");
    const engine::SpritePtr dusk = ThemeAt(0).background;
    const engine::SpritePtr forest = ThemeAt(3).background;
    EXPECT_EQ(SpriteOf("Background"), dusk);

    // The list is shown once, then hidden again.
    ShowLevelList();
    h.StepSeconds(0.6);
    ASSERT_NE(Active("LevelsPanel"), nullptr);
    EXPECT_EQ(ListBackground(), dusk);
    TapObject("BackButton");
    h.StepSeconds(0.6);

    TapObject("ShopButton");
    h.StepSeconds(0.5);
    ASSERT_NE(Active("ShopPopup"), nullptr);
    TapObject("ThemesTab");
    h.Step();
    TapObject("Theme_Forest");
    h.Step();
    EXPECT_EQ(PrefManager::GetInt("Theme", 0), 3);
    // The menu's background reads the theme every frame.
    EXPECT_EQ(SpriteOf("Background"), forest);
    // The level list, hidden, has not looked yet; it does when it is shown again.
    EXPECT_EQ(ListBackground(), dusk);
    TapObject("CloseButton");
    h.StepSeconds(0.5);
    ShowLevelList();
    h.StepSeconds(0.6);
    EXPECT_EQ(ListBackground(), forest);
}

}  // namespace
}  // namespace shop_test
