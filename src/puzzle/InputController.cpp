#include "puzzle/InputController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "puzzle/Tile.h"

void InputController::Awake() {
    Singleton<InputController>::Awake();
    _hits.reserve(16);
    _tiles.reserve(16);
}

engine::Camera* InputController::Camera() const {
    if (!_camera || !_camera->isActiveAndEnabled()) _camera = engine::Camera::main();
    return _camera.get();
}

engine::Vector2 InputController::PointerWorldPoint() const {
    const engine::Vector2 screen = engine::Input::primaryPointer().position;
    const engine::Camera* camera = Camera();
    if (!camera) return screen;
    const float depth = std::fabs(camera->transform().position().z);
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth}).xy();
}

void InputController::Update() {
    const engine::PrimaryPointer pointer = engine::Input::primaryPointer();
    if (pointer.down) {
        const engine::EventSystem* events = engine::EventSystem::current();
        if (_ignoreUIs || !events || !events->IsPointerOverGameObject()) {
            _mousePress = true;
            const engine::Vector2 w = PointerWorldPoint();
            _lastMousePoint = w;
            PointerDown.Invoke(w);
            SelectTile(w);
        }
    }
    if (_mousePress) {
        const engine::Vector2 w = PointerWorldPoint();
        PointerDrag.Invoke(w - _lastMousePoint);
        _lastMousePoint = w;
    }
    if (pointer.up && _mousePress) {
        PointerUp.Invoke(PointerWorldPoint());
        _mousePress = false;
    }
}

void InputController::SelectTile(engine::Vector2 world) {
    const int n = engine::Physics2D::OverlapPointNonAlloc(world, _hits);
    _tiles.clear();
    for (int i = 0; i < n; ++i) {
        if (auto* tile = _hits[static_cast<std::size_t>(i)]->GetComponent<Tile>()) {
            _tiles.push_back(tile);
        }
    }
    std::stable_sort(_tiles.begin(), _tiles.end(),
                     [](const Tile* a, const Tile* b) { return a->Order() < b->Order(); });
    for (auto it = _tiles.rbegin(); it != _tiles.rend(); ++it) {
        if ((*it)->Interaction()) {
            (*it)->OnClick();
            return;
        }
    }
}
