#include "puzzle/WorldPointer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

engine::Camera* WorldPointer::Camera() const {
    if (!_camera || !_camera->isActiveAndEnabled()) _camera = engine::Camera::main();
    return _camera.get();
}

engine::Vector2 WorldPointer::ToWorld(engine::Vector2 screen) const {
    const engine::Camera* camera = Camera();
    if (!camera) return screen;
    // The board lies at z = 0: as far in front of the camera as the camera is from it.
    const float depth = std::fabs(camera->transform().position().z);
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth}).xy();
}

engine::Vector2 WorldPointer::Primary() const {
    return ToWorld(engine::Input::primaryPointer().position);
}
