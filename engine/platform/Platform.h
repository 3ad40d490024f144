#pragma once
// What every back end (the SDL window, the headless one, the browser's) gives the program that
// runs the game on it: the renderer the frames are drawn through, and the mapping between
// window pixels (origin top-left, y down) and the game's screen (origin bottom-left, y up).
#include "engine/core/Vector2.h"

namespace engine {

class SceneRenderer;

class Platform {
  public:
    virtual ~Platform() = default;
    virtual SceneRenderer& sceneRenderer() = 0;
    virtual Vector2 WindowToScreen(Vector2 window) const = 0;
    virtual Vector2 ScreenToWindow(Vector2 screen) const = 0;
};

}  // namespace engine
