#pragma once
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;

class Physics2D final {
  public:
    static constexpr int AllLayers = ~0;
    // All colliders at a world point on the layers of the mask, nearest centre first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    // The same into a caller's vector (no allocation once it has grown); returns the count.
    static int OverlapPointNonAlloc(Vector2 point, std::vector<Collider2D*>& results,
                                    int layerMask = AllLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
};

}  // namespace engine
