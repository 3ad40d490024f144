#pragma once
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;

// The engine's set of 2D colliders, for point queries.
class PhysicsWorld final {
  public:
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    // Every active collider on a layer of `layerMask` that contains the point, nearest centre
    // first; equal distances keep the order in which the colliders were created.
    void OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& out) const;
    std::size_t Count() const { return colliders_.size(); }

  private:
    std::vector<Collider2D*> colliders_;
};

}  // namespace engine
