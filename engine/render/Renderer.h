#pragma once
// The base of every component drawn in world space (sprites, world text, particles). The scene
// renderer draws the enabled ones of active objects, lowest sorting order first, creation order
// among equals, through the main camera.
#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/DrawnState.h"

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
    void SetSortingOrder(int order) { SetDrawn(sortingOrder_, order); }
    // Whether what it draws changes only through what DrawnState and the engine's structure
    // version count (its setters, transforms, textures). False (the default) for a renderer that
    // draws from time or state of its own: every frame is built while it is drawn.
    virtual bool changesCounted() const { return false; }
    virtual void Draw(RenderDevice& device, const ViewTransform& view) = 0;
    // Whether what it draws may differ from what it drew while the DrawnState count stood at
    // `drawnVersion` (its own values, its transform and its parents', its pictures). True (the
    // default) for a renderer that cannot tell: a kept layer it is part of is drawn again.
    virtual bool ChangedSince(std::uint64_t /*drawnVersion*/) const { return true; }

  protected:
    // Sets one of the values it draws from, counting the change for DrawnState and ChangedSince.
    template <class T, class V>
    void SetDrawn(T& field, V&& value) {
        if (DrawnState::Set(field, std::forward<V>(value))) changedAt_ = DrawnState::version();
    }
    // The DrawnState count when one of its values last changed.
    std::uint64_t changedAt() const { return changedAt_; }

  private:
    int sortingOrder_ = 0;
    std::uint64_t changedAt_ = DrawnState::version();
};

}  // namespace engine
