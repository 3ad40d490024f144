/*
 * Turns the primary pointer into world-space down, drag and up events, and clicks at most one tile
 * per press. A press over the UI is dropped unless _ignoreUIs is set, and _mousePress carries an
 * accepted press through to its release.
 */
#include "puzzle/InputController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "puzzle/Tile.h"
#include "puzzle/UIFocus.h"

void InputController::Awake() {
    Singleton<InputController>::Awake();
    _hits.reserve(16);
    _tiles.reserve(16);
}

engine::Camera* InputController::Camera() const {
    return _pointer.Camera();
}

engine::Vector2 InputController::PointerWorldPoint() const {
    return _pointer.Primary();
}

void InputController::Update() {
    const engine::PrimaryPointer pointer = engine::Input::primaryPointer();
    if (pointer.down) {
        if (_ignoreUIs || !Korvo::UIFocus::CheckFocus()) {
            _mousePress = true;
            const engine::Vector2 w = PointerWorldPoint();
            _lastMousePoint = w;
            PointerDown.Invoke(w);
            SelectTile(w);
        }
    }
    // Runs on the press frame too, so listeners get a drag straight after PointerDown.
    if (_mousePress) {
        const engine::Vector2 w = PointerWorldPoint();
        PointerDrag.Invoke(w - _lastMousePoint);
        _lastMousePoint = w;
    }
    // A release whose press was dropped raises no PointerUp.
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
    // Sorted ascending but walked backwards, so the highest Order is asked first; among equal
    // orders the later hit wins. A tile that declines interaction lets the click fall to the next.
    std::stable_sort(_tiles.begin(), _tiles.end(),
                     [](const Tile* a, const Tile* b) { return a->Order() < b->Order(); });
    for (auto it = _tiles.rbegin(); it != _tiles.rend(); ++it) {
        if ((*it)->Interaction()) {
            (*it)->OnClick();
            return;
        }
    }
}
