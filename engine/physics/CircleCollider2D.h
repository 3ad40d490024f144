#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    // The radius is scaled by the larger of the object's world x and y scales.
    bool OverlapPoint(Vector2 worldPoint) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
