#include "puzzle/AutoCameraSizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

void AutoCameraSizer::Init() {
    if (_initialized) return;
    _camera = GetComponent<engine::Camera>();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (_camera && w > 0.f) _camera->SetOrthographicSize(h / w * WORLD_SIZE * 0.5f);
    _initialized = true;
}
