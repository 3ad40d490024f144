#pragma once
// One UI element under the pointer; raycasts list them front to back.
namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine
