#pragma once
// The parameters of the colour fade between scenes; the one on the shared UI manager's object is
// the one the game uses (its colour follows the selected theme's loading colour).
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Korvo {

class SceneTransition final : public engine::Component {
  public:
    static constexpr float kDefaultDuration = 1.f;
    static constexpr engine::Color kDefaultColor{235.f / 255.f, 171.f / 255.f, 189.f / 255.f, 1.f};

    std::string scene = "<Insert scene name>";
    float duration = kDefaultDuration;
    engine::Color color = kDefaultColor;

    // Fades to `scene`.
    void PerformTransition();
    // Fades to the named scene.
    void PerformTransition(const std::string& sceneName);
};

}  // namespace Korvo
