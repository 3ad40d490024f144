#pragma once
// The figure of the game's logo as plain numbers: the house of five points drawn in one stroke,
// most of it already drawn, the pen resting on the stroke's end. The splash and menu logo
// (GameLogo) and the desktop icons (tools/icongen) are both drawn from it, so they stay one figure.
// Units are the logo's canvas units from the figure's centre, y up.
#include <array>

namespace Korvo::Strakka::LogoFigure {

struct Point {
    float x, y;
};
struct Rgba {
    float r, g, b, a;
};

inline constexpr std::array<Point, 5> kPoints{{
    {-150.f, -170.f},  // 0 bottom left
    {150.f, -170.f},   // 1 bottom right
    {-150.f, 80.f},    // 2 top left
    {150.f, 80.f},     // 3 top right
    {0.f, 230.f},      // 4 roof
}};
// One stroke over all eight segments; the first kDrawn are drawn, the rest still faint.
inline constexpr std::array<int, 9> kPath{0, 2, 4, 3, 1, 0, 3, 2, 1};
inline constexpr int kDrawn = 6;

inline constexpr float kDrawnWidth = 22.f;
inline constexpr float kFaintWidth = 14.f;
inline constexpr float kPointSize = 54.f;
inline constexpr float kGlowSize = 230.f;
inline constexpr float kPenSize = 124.f;

inline constexpr Rgba kLine{1.f, 1.f, 1.f, 0.95f};
inline constexpr Rgba kFaint{1.f, 1.f, 1.f, 0.22f};
inline constexpr Rgba kPointColor{1.f, 0.86f, 0.35f, 1.f};
inline constexpr Rgba kGlow{1.f, 0.9f, 0.55f, 0.55f};
inline constexpr Rgba kPen{1.f, 1.f, 1.f, 1.f};
// The pen's mark where the logo shows the theme's sprite, and the icon's background (the first
// theme's gradient, top to bottom).
inline constexpr Rgba kPenMark{0.25f, 0.28f, 0.42f, 1.f};
inline constexpr Rgba kIconTop{0.09f, 0.1f, 0.16f, 1.f};
inline constexpr Rgba kIconBottom{0.2f, 0.24f, 0.34f, 1.f};

// Where the pen rests: the end of the drawn part of the stroke.
inline constexpr Point PenPoint() {
    return kPoints[kPath[kDrawn]];
}

}  // namespace Korvo::Strakka::LogoFigure
