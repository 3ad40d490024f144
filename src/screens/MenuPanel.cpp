#include "screens/MenuPanel.h"

#include "progress/GameManager.h"
#include "progress/GeneratedLevels.h"
#include "progress/ResourceManager.h"
#include "screens/CalendarPanel.h"
#include "screens/LevelsPanel.h"
#include "screens/SettingPopup.h"
#include "screens/SharedUIManager.h"
#include "screens/ShopPopup.h"
#include "screens/StorePopup.h"

namespace Korvo::Strakka::Menu {

// Each button plays "Click" itself when pressed (see Ui::Buttons).

std::pair<std::string, int> MenuPanel::PlayTarget() {
    const Levels* normal = ResourceManager::NormalLevel();
    const std::string id = normal ? normal->LevelId() : std::string("Normal");
    const int solved = ResourceManager::GetCompletedLevel(id);
    // Every normal level solved: Play goes on with the endless series.
    if (normal && !normal->levels().empty() && ResourceManager::NextLevelNo(id, solved) == 0) {
        const std::string endless(GeneratedLevels::EndlessId);
        return {endless, ResourceManager::GetCompletedLevel(endless) + 1};
    }
    // Past the last level the game scene loads the last one.
    return {id, solved + 1};
}

void MenuPanel::OnClickPlay() {
    const auto [id, level] = PlayTarget();
    ::LoadGameDetails request;
    request.SetGameType(GameType::Normal);
    request.SetLevelId(id);
    request.SetLevel(level);
    MyGame::GameManager::LoadGame(request);
}

void MenuPanel::OnClickDaily() {
    if (_calendar && !_calendar->Showing()) _calendar->Show(true, nullptr);
}

void MenuPanel::OnClickMenu() {
    if (_levels && !_levels->Showing()) _levels->Show(true, nullptr);
}

void MenuPanel::OnClickStore() {
    SharedUIManager::Open<StorePopup>();
}
void MenuPanel::OnClickShop() {
    SharedUIManager::Open<ShopPopup>();
}
void MenuPanel::OnClickSetting() {
    SharedUIManager::Open<SettingPopup>();
}

}  // namespace Korvo::Strakka::Menu
