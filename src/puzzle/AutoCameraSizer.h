#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "puzzle/IInilizable.h"

// Sizes the orthographic camera on its object so that the screen is 7 world units wide.
class AutoCameraSizer final : public engine::Component, public IInilizable {
  public:
    static constexpr float WORLD_SIZE = 7.0f;

    bool Initialized() const override { return _initialized; }
    void Init() override;

  protected:
    void Awake() override { Init(); }

  private:
    engine::Ref<engine::Camera> _camera;
    bool _initialized = false;
};
