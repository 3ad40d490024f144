/*
 * Fits the camera's orthographic size to the screen's proportions, remembering the last size
 * fitted so that per-frame calls do nothing until it changes.
 */
#include "puzzle/AutoCameraSizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

void AutoCameraSizer::Init() {
    if (_initialized) return;
    _camera = GetComponent<engine::Camera>();
    Fit();
    _initialized = true;
}

void AutoCameraSizer::Fit() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    if (!_camera || w <= 0 || (w == _width && h == _height)) return;
    _width = w;
    _height = h;
    // Orthographic size is half the visible height: 1080 by 1920 gives about 6.22.
    _camera->SetOrthographicSize(static_cast<float>(h) / static_cast<float>(w) * WORLD_SIZE * 0.5f);
}
