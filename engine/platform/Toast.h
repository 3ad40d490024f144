#pragma once
// A short message shown over everything near the bottom of the screen for a few seconds, as a
// phone's toast: a dark pill with light text that fades in and out. One toast at a time; a new
// one replaces the old. Time is the running engine's unscaled time.
#include <string>

#include "engine/render/ScreenOverlay.h"

namespace engine {

class Toast final : public ScreenOverlay {
  public:
    static constexpr double kDefaultSeconds = 2.5;

    static void Show(const std::string& message, double seconds = kDefaultSeconds);
    static void Hide();
    // The message shown now; empty when none.
    static std::string Current();

    int overlayOrder() const override { return 30000; }
    void DrawOverlay(RenderDevice& device, float screenWidth, float screenHeight) override;
    // It fades with time while a message shows; with none it draws nothing.
    bool changesCounted() const override { return message_.empty(); }

  private:
    static Toast& Instance();
    // How visible the toast is now, 0..1 (fades over a fifth of a second at both ends).
    float Alpha(double now) const;

    std::string message_;
    double shownAt_ = 0.0;
    double seconds_ = 0.0;
};

}  // namespace engine
