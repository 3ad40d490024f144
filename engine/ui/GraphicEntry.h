#pragma once
// One graphic of a canvas as the canvas walk finds it, with what its ancestors impose: the
// group alpha, whether it may take the pointer, and the clip rectangle of enclosing masks.
#include "engine/core/Rect.h"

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
};

}  // namespace engine
