#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"

// Screen positions to points on the board's plane (z = 0), through the main camera: the one
// conversion the board, the tap router and the editor board share. Without a camera the screen
// position is returned as it is.
class WorldPointer final {
  public:
    engine::Vector2 ToWorld(engine::Vector2 screen) const;
    // The primary pointer (the first touch; on desktop the mouse) on the board's plane.
    engine::Vector2 Primary() const;
    // The main camera, looked up again only when the one found last is gone or disabled.
    engine::Camera* Camera() const;

  private:
    mutable engine::Ref<engine::Camera> _camera;
};
