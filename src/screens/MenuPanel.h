#pragma once
// The main menu: Play (the next level to solve), the level list, the store, the shop and the
// settings.
#include "framework/ShowHidable.h"

namespace Korvo::Strakka::Menu {

class MenuPanel final : public ShowHidable {
  public:
    void OnClickPlay();
    void OnClickMenu();
    void OnClickStore();
    void OnClickShop();
    void OnClickSetting();
};

}  // namespace Korvo::Strakka::Menu
