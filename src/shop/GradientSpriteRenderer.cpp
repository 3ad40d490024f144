/*
 * Turns the stored gradient into a texture and hands it to the object's SpriteRenderer as a
 * sprite. This runs on Awake and on each SetGradient; without a texture or a renderer, no sprite
 * is replaced.
 */
#include "shop/GradientSpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "shop/Utils.h"

void GradientSpriteRenderer::SetGradient(Gradient gradient) {
    _gradient = std::move(gradient);
    Regenerate();
}

void GradientSpriteRenderer::Regenerate() {
    auto texture = Korvo::Strakka::MyGame::Utils::CreateTexture(_gradient);
    if (!texture) return;
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) {
        engine::Log::Error("GradientSpriteRenderer on \"" + gameObject().name() +
                           "\": the object has no SpriteRenderer to give the gradient to");
        return;
    }
    const engine::Rect whole{0.f, 0.f, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height())};
    // The pivot is read only here, so a SetPivot call shows up at the next regeneration.
    renderer->SetSprite(engine::Sprite::Create(texture, whole, _pivot));
}
