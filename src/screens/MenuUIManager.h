#pragma once
// The menu scene's controller: marks the app as ready, shows the banner, runs the daily reward
// (from the second menu start of an install on) and keeps the background and logo in the
// selected theme.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/MonoSingleton.h"

namespace Korvo::Strakka {
class Theme;
}

namespace Korvo::Strakka::Menu {

class CalendarPanel;
class LevelsPanel;

class UIManager final : public Korvo::MonoSingleton<UIManager> {
  public:
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _icon;
    engine::Ref<Menu::LevelsPanel> _levelsPanel;
    engine::Ref<Menu::CalendarPanel> _calendarPanel;

    Menu::LevelsPanel* LevelsPanel() const { return _levelsPanel.get(); }
    virtual void SetView(const Theme* theme);

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace Korvo::Strakka::Menu
