#pragma once
// One graphic of a canvas as the canvas walk finds it, with what its ancestors impose: the
// group alpha, whether it may take the pointer, and the clip rectangle of enclosing masks, and
// where it is: its rectangle and the map from that rectangle to the screen, found on the way
// down so that no graphic walks its parents again.
#include "engine/core/Rect.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Canvas;
class Graphic;

struct GraphicEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    Rect rect;  // the graphic's rectangle in its own space
    Affine2D toScreen;
};

}  // namespace engine
