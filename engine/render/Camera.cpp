/*
 * Picks the camera in use and converts points between screen pixels and the world plane z = 0. The
 * short overloads pass the engine's screen size to the full ones, which undo each other in x and
 * y.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* c : Engine::Current().FindObjectsOfType<Camera>()) {
        if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Engine& e = Engine::Current();
    return ScreenToWorldPoint(screen, static_cast<float>(e.screenWidth()),
                              static_cast<float>(e.screenHeight()));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Engine& e = Engine::Current();
    return WorldToScreenPoint(world, static_cast<float>(e.screenWidth()),
                              static_cast<float>(e.screenHeight()));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, float w, float h) const {
    // World units per pixel, so h must not be 0. With size 5 and h 1000 this is 0.01, and a point
    // 100 pixels right of the centre lies 1 unit right of the camera.
    const float unit = orthographicSize_ * 2.f / h;
    const Vector3 c = const_cast<Camera*>(this)->transform().position();
    return {c.x + (screen.x - w * 0.5f) * unit, c.y + (screen.y - h * 0.5f) * unit, 0.f};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, float w, float h) const {
    // Used as a divisor below, so orthographicSize_ must not be 0 here.
    const float unit = orthographicSize_ * 2.f / h;
    const Vector3 c = const_cast<Camera*>(this)->transform().position();
    return {(world.x - c.x) / unit + w * 0.5f, (world.y - c.y) / unit + h * 0.5f, 0.f};
}

}  // namespace engine
