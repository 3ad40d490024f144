#include "screens/MenuUIManager.h"

#include "monetization/AdsManager.h"
#include "progress/GameManager.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"
#include "progress/Theme.h"
#include "screens/CalendarPanel.h"
#include "screens/LevelsPanel.h"
#include "screens/SceneFade.h"

namespace Korvo::Strakka::Menu {
void UIManager::Start() {
    MonoSingleton::Start();
    MyGame::GameManager::SetGameState(MyGame::GameState::Ready);
    AdsManager::ShowBanner();
    // The very first menu start of an install grants no reward; from the next one on it does.
    if (MyGame::GameManager::FirstOpen()) {
        MyGame::GameManager::GetReward();
    } else {
        PrefManager::SetInt(PrefKeys::FirstOpen, 0);
    }
    // Back from a daily puzzle: its calendar, with the day marked.
    if (MyGame::GameManager::OpenCalendar()) {
        MyGame::GameManager::SetOpenCalendar(false);
        if (_calendarPanel && !_calendarPanel->Showing()) _calendarPanel->Show(false, nullptr);
    }
}

void UIManager::Update() {
    SetView(SceneFade::SelectedTheme());
}

void UIManager::SetView(const Theme* theme) {
    if (theme == nullptr) return;
    if (_background && _background->sprite() != theme->background) {
        _background->SetSprite(theme->background);
    }
    if (_icon && _icon->sprite() != theme->logoHome) _icon->SetSprite(theme->logoHome);
}

}  // namespace Korvo::Strakka::Menu
