#pragma once
// Where a view of a fixed aspect lies inside a window: the largest rectangle of that aspect that
// fits, centred; the rest of the window is bars. The SDL window and the headless backend share it
// so a run looks and maps the pointer the same with or without a window.
#include <algorithm>
#include <cmath>

namespace engine {

struct LetterboxRect {
    int x = 0, y = 0, width = 1, height = 1;  // pixels, origin top-left
};

// An aspect of 0 or less takes the whole window (a desktop tool such as the level editor).
inline LetterboxRect Letterbox(int outerWidth, int outerHeight, float aspect) {
    int w = std::max(1, outerWidth), h = std::max(1, outerHeight);
    if (aspect <= 0.f) return {0, 0, w, h};
    if (static_cast<float>(w) / h > aspect)
        w = static_cast<int>(std::lround(h * aspect));
    else
        h = static_cast<int>(std::lround(w / aspect));
    w = std::max(1, w);
    h = std::max(1, h);
    return {(std::max(1, outerWidth) - w) / 2, (std::max(1, outerHeight) - h) / 2, w, h};
}

}  // namespace engine
