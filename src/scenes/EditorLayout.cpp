#include "scenes/EditorLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Korvo::Strakka::LevelEditor {

void EditorLayout::Wire(engine::Camera* camera, engine::RectTransform* controls,
                        engine::CanvasScaler* scaler) {
    _camera = camera;
    _controls = controls;
    _scaler = scaler;
    Apply();
}

void EditorLayout::OnEnable() {
    if (engine::Engine* e = engine::Engine::TryCurrent()) e->SetPreferredAspect(0.f);
    Apply();
}

void EditorLayout::OnDisable() {
    if (engine::Engine* e = engine::Engine::TryCurrent()) e->SetPreferredAspect(-1.f);
}

void EditorLayout::Update() {
    Apply();
}

void EditorLayout::Apply() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0.f || h <= 0.f) return;
    _wide = w > h;
    // Pixels of the board's square; a wide window keeps at least 40% of its width for controls.
    const float square = _wide ? std::min(h, w * 0.6f) : w;
    const float unitsPerPixel = BOARD_VIEW / square;
    if (_camera) {
        _camera->SetOrthographicSize(h * 0.5f * unitsPerPixel);
        // The board (world origin) at the centre of its square.
        const engine::Vector3 at = _camera->transform().position();
        const float x = _wide ? (w * 0.5f - square * 0.5f) * unitsPerPixel : 0.f;
        const float y = _wide ? 0.f : -(h * 0.5f - square * 0.5f) * unitsPerPixel;
        _camera->transform().SetPosition({x, y, at.z});
    }
    if (_scaler) {
        // Tall: the canvas is as tall as the reference, so 450x800 shows the full 1080 units
        // across. Wide: the controls are at least WIDE_CONTROLS_UNITS across, larger text.
        const float tall = h / 1920.f;
        const float scale =
            _wide ? std::min(tall * 1.3f, (w - square) / WIDE_CONTROLS_UNITS) : tall;
        _scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
        _scaler->SetScaleFactor(scale);
    }
    if (_controls) {
        if (_wide) {
            _controls->SetAnchors({square / w, 0.f}, {1.f, 1.f});
        } else {
            _controls->SetAnchors({0.f, 0.f}, {1.f, 1.f - square / h});
        }
        _controls->SetAnchoredPosition({0.f, 0.f});
        _controls->SetSizeDelta({0.f, 0.f});
    }
}

}  // namespace Korvo::Strakka::LevelEditor
