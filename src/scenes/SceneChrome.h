#pragma once
// What every screen of the menu side starts with: a camera that clears to the theme's loading
// colour, the event system with the keyboard's focus ring, and the root canvas "Canvas" (popups are
// placed under it) with the theme's background filling it.
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Korvo::Strakka {

class SceneChrome final {
  public:
    SceneChrome() = delete;
    struct Result {
        engine::Canvas* canvas = nullptr;
        engine::Image* background = nullptr;
    };
    // Call inside a build scope.
    static Result Build();
};

}  // namespace Korvo::Strakka
