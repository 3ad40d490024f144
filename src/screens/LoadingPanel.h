#pragma once
// The splash screen's panel: dressed in the selected theme (background and splash logo) when it
// starts; its loading bar moves the game on to the menu.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ShowHidable.h"
#include "screens/ProgressBar.h"

namespace Korvo::Strakka {
class Theme;
}

class LoadingPanel final : public ShowHidable {
  public:
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::Image> Logo;
    engine::Ref<Korvo::ProgressBar> progressBar;

    // The speed of the panel's animator (1 without one).
    float Speed() const;
    virtual void SetView(const Korvo::Strakka::Theme* theme);

  protected:
    void Start() override;
};
