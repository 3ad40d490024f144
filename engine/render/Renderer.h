#pragma once
// The base of every component drawn in world space (sprites, world text, particles). The scene
// renderer draws the enabled ones of active objects, lowest sorting order first, creation order
// among equals, through the main camera.
#include "engine/core/Component.h"

namespace engine {

class Camera;
class RenderDevice;

// Maps world units to screen pixels for one frame.
struct ViewTransform {
    Vector2 cameraPosition;
    float pixelsPerUnit = 1.f;
    float screenWidth = 0.f;
    float screenHeight = 0.f;
    Vector2 ToScreen(Vector2 world) const {
        return {(world.x - cameraPosition.x) * pixelsPerUnit + screenWidth * 0.5f,
                (world.y - cameraPosition.y) * pixelsPerUnit + screenHeight * 0.5f};
    }
};

class Renderer : public Component {
  public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    virtual void Draw(RenderDevice& device, const ViewTransform& view) = 0;

  private:
    int sortingOrder_ = 0;
};

}  // namespace engine
