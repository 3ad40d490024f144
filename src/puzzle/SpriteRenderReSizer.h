#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// Scales its object so that whatever sprite its renderer shows covers a fixed world size.
class SpriteRenderReSizer final : public engine::Component {
  public:
    engine::Vector2 WorldRelSize() const { return _worldRelSize; }
    void SetWorldRelSize(engine::Vector2 size) { _worldRelSize = size; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Fit();

    engine::Vector2 _worldRelSize{1.f, 1.f};
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::SpritePtr _lastSprite;
};
