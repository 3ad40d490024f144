#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/Tile.h"

// One cell of the board: a face, a border and a highlight, and at most one tile (a piece) on it.
class BoardTile final : public Tile, public engine::ScreenOverlay {
  public:
    // Draws every cell's coordinate over the board, for laying out levels by eye.
    static bool DebugCoordinate;

    // Wiring of the cell template.
    void SetRenderers(engine::SpriteRenderer* face, engine::SpriteRenderer* border);
    void SetHighlightEffect(engine::GameObject* effect);
    void SetOrder(int order) { _order = order; }

    int Order() const override { return _order; }

    engine::Color Color() const;
    void SetColor(engine::Color value);

    bool Highlight() const { return _highlight; }
    void SetHighlight(bool value);

    // True when the face is not drawn; writing hides or shows face and border together.
    bool HideRenderer() const;
    void SetHideRenderer(bool value);

    // The tile placed on this cell, or none. Placing one takes over its holder and size.
    ::Tile* Tile() const { return _tile.get(); }
    void SetTile(::Tile* value);

    // The coordinate label (only while DebugCoordinate is on).
    int overlayOrder() const override { return 10000; }
    void DrawOverlay(engine::RenderDevice& device, float screenWidth, float screenHeight) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<engine::SpriteRenderer> _spRenderer;
    engine::Ref<engine::SpriteRenderer> _border;
    engine::Ref<engine::GameObject> _highlightEffect;
    int _order = 0;
    engine::Ref<::Tile> _tile;
    bool _highlight = false;
};
