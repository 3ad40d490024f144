#pragma once
// The shop's three tabs: one button per catalogue panel; pressing one shows its panel and hides
// the others. A panel builds its tiles the first time it is shown.
#include <vector>

#include "engine/core/Ref.h"
#include "framework/MyBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace Korvo::Strakka {

class ShopTabs final : public Korvo::MyBehaviour {
  public:
    // `background` is the tab's image, drawn bright while its panel is shown.
    void AddTab(engine::Button* button, engine::Image* background, engine::GameObject* panel);
    void Show(int index);
    int Current() const { return _current; }

  private:
    struct Tab {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> background;
        engine::Ref<engine::GameObject> panel;
    };
    std::vector<Tab> _tabs;
    int _current = -1;
};

}  // namespace Korvo::Strakka
