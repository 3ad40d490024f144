#pragma once
namespace engine {

// Size of the drawing surface in pixels (the game's view, inside any letterbox).
class Screen final {
  public:
    static int width();
    static int height();
    static float dpi();
};

}  // namespace engine
