#pragma once
// Keeps a background in the theme in use: every frame it copies the selected theme's background
// to the sprite renderer or the UI image on its object, so a theme picked in the shop shows on
// the next frame.
#include "engine/core/Component.h"

namespace Korvo::Strakka {

class ThemeBackground final : public engine::Component {
  public:
    // The copy itself (also run once when the component is added).
    void Apply();

  protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }
};

}  // namespace Korvo::Strakka
