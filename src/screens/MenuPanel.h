#pragma once
// The main menu: Play (the next level to solve), the level list, the store, the shop and the
// settings.
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "framework/ShowHidable.h"

namespace Korvo::Strakka::Menu {

class CalendarPanel;
class LevelsPanel;

class MenuPanel final : public ShowHidable {
  public:
    // The series and level Play opens: the normal level after the highest solved, or once
    // every normal level is solved, the next endless level.
    static std::pair<std::string, int> PlayTarget();
    void OnClickPlay();
    // Opens the daily puzzles' calendar.
    void OnClickDaily();
    engine::Ref<CalendarPanel> _calendar;
    // Opens the level list.
    void OnClickMenu();
    engine::Ref<LevelsPanel> _levels;
    void OnClickStore();
    void OnClickShop();
    void OnClickSetting();
};

}  // namespace Korvo::Strakka::Menu
