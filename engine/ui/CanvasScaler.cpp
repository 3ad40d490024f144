/*
 * Computes a canvas's scale, either fixed or from the screen size.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Screen.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0.f || screen.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f) return 1.f;
    // Logarithms make doubling and halving cancel out: ratios 2 and 0.5 give 1 and -1, which at
    // match 0.5 blend to 0, a scale of 1.
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * match);
}

float CanvasScaler::scaleFactor() const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    return ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                    reference_, match_);
}

}  // namespace engine
