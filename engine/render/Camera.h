#pragma once
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/DrawnState.h"
#include "engine/core/Vector3.h"

namespace engine {

// An orthographic camera looking down -z at the plane z = 0. orthographicSize is half the
// visible height in world units; the visible width follows the screen's aspect.
class Camera final : public Component {
  public:
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { DrawnState::Set(orthographicSize_, s); }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { DrawnState::Set(background_, c); }
    // The world renderers below this sorting order change rarely (a board and its faint figure
    // under a moving stroke): they are handed to the device as one layer, which it may keep as
    // a picture and draw in one piece while they stay the same. None by default.
    std::optional<int> cachedLayerBelow() const { return cachedLayerBelow_; }
    void SetCachedLayerBelow(std::optional<int> order) {
        DrawnState::Set(cachedLayerBelow_, order);
    }

    // The first enabled camera of the loaded scenes.
    static Camera* main();

    // Screen pixels (origin bottom-left, y up) to world, for the running engine's screen size or
    // for a given one.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen, float screenWidth, float screenHeight) const;
    Vector3 WorldToScreenPoint(Vector3 world, float screenWidth, float screenHeight) const;
    // World units per screen pixel.
    float WorldPerPixel(float screenHeight) const { return orthographicSize_ * 2.f / screenHeight; }

  private:
    float orthographicSize_ = 5.f;
    Color background_{0.1f, 0.1f, 0.12f, 1.f};
    std::optional<int> cachedLayerBelow_;
};

}  // namespace engine
