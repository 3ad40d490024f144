#pragma once
// Small colour helpers: a colour with another alpha, and the contrast two colours make (the
// relative-luminance ratio used to keep the drawn line readable on every theme).
#include "engine/core/Color.h"

namespace Korvo {

class ColorExtensions final {
  public:
    ColorExtensions() = delete;

    // The colour with its red, green and blue kept and its alpha replaced.
    static engine::Color WithAlpha(engine::Color color, float alpha);
    // Relative luminance of the colour's red, green and blue read as sRGB (0 black .. 1 white).
    static float RelativeLuminance(engine::Color color);
    // (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
    static float ContrastRatio(engine::Color a, engine::Color b);
};

}  // namespace Korvo
