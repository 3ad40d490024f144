#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
  public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }
    // The box follows the object's world scale and rotation.
    bool OverlapPoint(Vector2 worldPoint) const override;

  private:
    Vector2 size_{1.f, 1.f};
};

}  // namespace engine
