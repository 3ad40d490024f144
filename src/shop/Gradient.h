#pragma once
// A colour gradient: colour keys at positions 0..1, blended linearly between neighbours and held
// flat beyond the first and the last key. A gradient without keys is no gradient at all.
#include <vector>

#include "engine/core/Color.h"

struct GradientColorKey {
    engine::Color color;
    float time = 0.f;
};

class Gradient final {
  public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientColorKey> keys);
    // From `start` at 0 to `end` at 1.
    static Gradient TwoStop(engine::Color start, engine::Color end);

    const std::vector<GradientColorKey>& colorKeys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    // The colour at `time`; white for an empty gradient.
    engine::Color Evaluate(float time) const;

  private:
    std::vector<GradientColorKey> _keys;  // sorted by time
};
