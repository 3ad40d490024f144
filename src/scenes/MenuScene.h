#pragma once
// The menu scene "Menu": the theme's background and logo, the main menu (Play, the level list,
// the store, the shop, the settings) and the level list panel, hidden until asked for.
#include "monetization/GameServices.h"

namespace Korvo::Strakka::Menu {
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
    };
    static void Register(GameServices services = {});
    static Result Build(const GameServices& services = {});
};

}  // namespace Korvo::Strakka
