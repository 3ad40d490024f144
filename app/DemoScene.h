#pragma once
// A small scene that shows the drawing, text, particles, audio and input working until the game's
// own scenes are plugged in: a theme gradient, the ten piece icons on a ring joined by
// round-capped lines, a title, and a disc in the middle that reacts to taps ("Target").
namespace strakka_app {

class DemoScene final {
  public:
    static constexpr const char* kName = "Demo";
    static void Build();
};

}  // namespace strakka_app
