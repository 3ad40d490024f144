#pragma once
// Draws a sprite at its object's transform: tinted, optionally flipped, and optionally stretched
// to a drawn size in world units (one segment sprite stretched to any length, as lines need).
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/DrawnState.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
  public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { SetDrawn(sprite_, std::move(sprite)); }
    Color color() const { return color_; }
    void SetColor(Color c) { SetDrawn(color_, c); }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { SetDrawn(flipX_, flip); }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { SetDrawn(flipY_, flip); }

    // The size drawn in world units before the transform's scale; none: the sprite's own size.
    std::optional<Vector2> drawSize() const { return drawSize_; }
    void SetDrawSize(std::optional<Vector2> size) { SetDrawn(drawSize_, size); }
    // The size in world units at scale 1 (drawSize or the sprite's), zero without a sprite.
    Vector2 size() const;

    // The four world corners (bottom-left, bottom-right, top-right, top-left) it covers now.
    void WorldCorners(Vector2 out[4]) const;

    void Draw(RenderDevice& device, const ViewTransform& view) override;
    bool changesCounted() const override { return true; }
    bool ChangedSince(std::uint64_t drawnVersion) const override;

  private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    std::optional<Vector2> drawSize_;
};

}  // namespace engine
