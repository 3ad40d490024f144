#pragma once
// The game's way from one scene to the next: through the shared UI manager's scene transition
// (its colour follows the selected theme), or, without that manager, a fade of the same length
// in the theme's loading colour.
#include <string>

#include "engine/core/Color.h"

namespace Korvo::Strakka {

class Theme;

class SceneFade final {
  public:
    SceneFade() = delete;

    // Fades to `scene`. While a fade is already running the request is dropped: a second tap
    // during the fade must not load the scene twice.
    static void To(const std::string& scene);
    // Whether a fade is running.
    static bool Running();
    // The theme in use; null without a catalogue.
    static const Theme* SelectedTheme();
    // The selected theme's loading colour (the default fade colour without one).
    static engine::Color LoadingColor();
};

}  // namespace Korvo::Strakka
