#pragma once
// The menu scene "Menu": the theme's background and logo, the main menu (Play, the level list,
// the store, the shop, the settings, the daily puzzle) and the level list and daily calendar
// panels, hidden until asked for.
#include "monetization/GameServices.h"

namespace engine {
class Engine;
}

namespace Korvo::Strakka::Menu {
class CalendarPanel;
class LevelsPanel;
class MenuPanel;
class UIManager;
}  // namespace Korvo::Strakka::Menu

namespace Korvo::Strakka {

class MenuScene final {
  public:
    static constexpr const char* kName = "Menu";

    MenuScene() = delete;
    struct Result {
        Menu::UIManager* manager = nullptr;
        Menu::MenuPanel* menu = nullptr;
        Menu::LevelsPanel* levels = nullptr;
        Menu::CalendarPanel* calendar = nullptr;
    };
    static void Register(GameServices services = {});
    static Result Build(engine::Engine& e, const GameServices& services = {});
};

}  // namespace Korvo::Strakka
