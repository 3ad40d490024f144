#pragma once
// Small colour helpers: a colour with another alpha, the contrast two colours make (the
// relative-luminance ratio used to keep lines and text readable on every theme) and how far
// apart two colours look.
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
    // How different two colours look (CIEDE2000 over CIELAB, sRGB with a D65 white): below 1
    // nobody sees it, around 15 two themes are told apart at a glance.
    static float DeltaE2000(engine::Color a, engine::Color b);
    // The straight mix from a (t = 0) to b (t = 1), alpha included.
    static engine::Color Mix(engine::Color a, engine::Color b, float t);
};

}  // namespace Korvo
