#pragma once
// Where content sits inside a rectangle: text in its box, children in a layout group.
namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left, 1 centre, 2 right.
constexpr int HorizontalPart(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
// 0 upper, 1 middle, 2 lower.
constexpr int VerticalPart(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace engine
