/*
 * Refits the object's scale on Awake and again when the renderer's sprite differs from the
 * remembered one.
 */
#include "puzzle/SpriteRenderReSizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void SpriteRenderReSizer::Awake() {
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!_spriteRenderer) return;
    _lastSprite = _spriteRenderer->sprite();
    Fit();
}

void SpriteRenderReSizer::Update() {
    if (!_spriteRenderer || _spriteRenderer->sprite() == _lastSprite) return;
    Fit();
    _lastSprite = _spriteRenderer->sprite();
}

void SpriteRenderReSizer::Fit() {
    const engine::SpritePtr& sprite = _spriteRenderer->sprite();
    if (!sprite) return;
    const engine::Vector2 size = sprite->worldSize();
    // An empty sprite would divide by zero below; a 2 by 4 sprite with a 1 by 1 target gets scale
    // 0.5 by 0.25.
    if (size.x <= 0.f || size.y <= 0.f) return;
    transform().SetLocalScale({_worldRelSize.x / size.x, _worldRelSize.y / size.y, 1.f});
}
