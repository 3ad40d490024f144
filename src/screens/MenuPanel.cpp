#include "screens/MenuPanel.h"

#include "progress/GameManager.h"
#include "progress/ResourceManager.h"
#include "screens/LevelsPanel.h"
#include "screens/MenuUIManager.h"
#include "screens/SharedUIManager.h"

namespace Korvo::Strakka::Menu {

// Each button plays "Click" itself when pressed (see UiStyle::RoundButton).

void MenuPanel::OnClickPlay() {
    const Levels* normal = ResourceManager::NormalLevel();
    const std::string id = normal ? normal->LevelId() : std::string("Normal");
    ::LoadGameDetails request;
    request.SetGameType(GameType::Normal);
    request.SetLevelId(id);
    // Past the last level the game scene loads the last one.
    request.SetLevel(ResourceManager::GetCompletedLevel(id) + 1);
    MyGame::GameManager::LoadGame(request);
}

void MenuPanel::OnClickMenu() {
    UIManager* manager = UIManager::Instance();
    LevelsPanel* list = manager ? manager->LevelsPanel() : nullptr;
    if (list && !list->Showing()) list->Show(true, nullptr);
}

void MenuPanel::OnClickStore() {
    SharedUIManager::StorePopup();
}
void MenuPanel::OnClickShop() {
    SharedUIManager::ShopPopup();
}
void MenuPanel::OnClickSetting() {
    SharedUIManager::SettingPopup();
}

}  // namespace Korvo::Strakka::Menu
