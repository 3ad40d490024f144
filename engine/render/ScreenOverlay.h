#pragma once
// Something drawn over the world in screen space after all world renderers: UI canvases, the
// toast, the ad overlay. Overlays register while enabled; the scene renderer draws them by
// ascending overlayOrder (creation order among equals).
#include <vector>

namespace engine {

class RenderDevice;

class ScreenOverlay {
  public:
    virtual ~ScreenOverlay();
    virtual int overlayOrder() const = 0;
    virtual void DrawOverlay(RenderDevice& device, float screenWidth, float screenHeight) = 0;
    // Whether what it draws changes only through what DrawnState and the engine's structure
    // version count; false (the default): every frame is built while it is registered.
    virtual bool changesCounted() const { return false; }

    static void Register(ScreenOverlay* overlay);
    static void Unregister(ScreenOverlay* overlay);
    static const std::vector<ScreenOverlay*>& All();
};

}  // namespace engine
