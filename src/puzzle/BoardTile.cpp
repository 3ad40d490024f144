/*
 * Keeps the parts of one cell in step: the face and border, the highlight object, and the tile
 * standing on it, whose Holder points back at this cell. While enabled, the cell is registered as
 * a screen overlay, and its draw call writes a coordinate label only when the debug switch is on.
 */
#include "puzzle/BoardTile.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRenderer.h"

bool BoardTile::DebugCoordinate = false;

void BoardTile::SetRenderers(engine::SpriteRenderer* face, engine::SpriteRenderer* border) {
    _spRenderer = face;
    _border = border;
}

void BoardTile::SetHighlightEffect(engine::GameObject* effect) {
    _highlightEffect = effect;
    // The flag may have been set before the effect was wired, so the new object takes over the
    // stored state.
    if (effect) effect->SetActive(_highlight);
}

engine::Color BoardTile::Color() const {
    return _spRenderer ? _spRenderer->color() : engine::Color{};
}

void BoardTile::SetColor(engine::Color value) {
    if (_spRenderer) _spRenderer->SetColor(value);
}

void BoardTile::SetHighlight(bool value) {
    _highlight = value;
    if (_highlightEffect) _highlightEffect->SetActive(value);
}

bool BoardTile::HideRenderer() const {
    return _spRenderer && !_spRenderer->enabled();
}

void BoardTile::SetHideRenderer(bool value) {
    if (_spRenderer) _spRenderer->SetEnabled(!value);
    if (_border) _border->SetEnabled(!value);
}

void BoardTile::SetTile(::Tile* value) {
    // The old tile is unlinked before the new one is linked, so placing the same tile again still
    // leaves its Holder set.
    if (::Tile* old = _tile.get()) old->Holder.reset();
    if (value) {
        value->Holder = this;
        value->SetSize(Size());
    }
    _tile = value;
}

void BoardTile::OnEnable() {
    engine::ScreenOverlay::Register(this);
}

void BoardTile::OnDisable() {
    engine::ScreenOverlay::Unregister(this);
}

void BoardTile::DrawOverlay(engine::RenderDevice& device, float, float screenHeight) {
    if (!DebugCoordinate) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 s = camera->WorldToScreenPoint(transform().position());
    char label[32];
    std::snprintf(label, sizeof label, "%d,%d", _localCoordinate.x, _localCoordinate.y);
    engine::TextStyle style;
    style.pixelSize = 25.f;
    style.color = {1.f, 0.f, 0.f, 1.f};
    // The box is placed by its left-top corner in a top-down frame; our device is bottom-up.
    const float left = s.x - 20.f;
    const float top = screenHeight - s.y - 10.f;
    // With screenHeight 1000 and s.y 300, top is 690 and the box starts at 290, which centres its
    // 20 pixels of height on the cell.
    device.DrawText(label, {left, screenHeight - top - 20.f, 40.f, 20.f}, style);
}
