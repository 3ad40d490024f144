#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "puzzle/IInilizable.h"

// Sizes the orthographic camera on its object so that the screen is 7 world units wide, and
// again whenever the screen changes shape (a scene built while the last one still had the
// window in another shape, as the level editor leaves it, would otherwise keep that size).
class AutoCameraSizer final : public engine::Component, public IInilizable {
  public:
    static constexpr float WORLD_SIZE = 7.0f;

    bool Initialized() const override { return _initialized; }
    void Init() override;

  protected:
    void Awake() override { Init(); }
    void Update() override { Fit(); }
    void LateUpdate() override { Fit(); }

  private:
    void Fit();

    engine::Ref<engine::Camera> _camera;
    bool _initialized = false;
    int _width = 0;
    int _height = 0;
};
