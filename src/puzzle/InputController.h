#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "framework/Singleton.h"
#include "puzzle/WorldPointer.h"
class Tile;

// Turns the primary pointer (the first touch) into taps on board tiles and world-space pointer
// events. A press selects the topmost interactive tile under it (highest Order, the later one
// among equals). A press over the UI is left to the UI, as UIFocus decided this frame.
//
// The events belong to the controller, so they live and die with the run that made it: reach
// them through Instance() (the controller survives scene loads).
class InputController final : public Singleton<InputController> {
  public:
    engine::Event<engine::Vector2> PointerDown;
    engine::Event<engine::Vector2> PointerUp;
    // The movement since the previous frame, every frame while pressed.
    engine::Event<engine::Vector2> PointerDrag;

    bool IgnoreUIs() const { return _ignoreUIs; }
    void SetIgnoreUIs(bool value) { _ignoreUIs = value; }
    bool MousePress() const { return _mousePress; }
    engine::Camera* Camera() const;

    // The pointer's world point on the board plane.
    engine::Vector2 PointerWorldPoint() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SelectTile(engine::Vector2 world);

    engine::Vector2 _lastMousePoint;
    bool _ignoreUIs = false;
    bool _mousePress = false;
    WorldPointer _pointer;
    std::vector<engine::Collider2D*> _hits;
    std::vector<Tile*> _tiles;
};
