#pragma once
// A sprite (or a plain fill when it has none) stretched over its rectangle. Filled images show
// only a horizontal share of it, from the left or the right: progress bars.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillOrigin { Left, Right };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { DrawnState::Set(sprite_, std::move(sprite)); }
    Type type() const { return type_; }
    void SetType(Type t) { DrawnState::Set(type_, t); }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) {
        DrawnState::Set(fillAmount_, f < 0.f ? 0.f : (f > 1.f ? 1.f : f));
    }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o) { DrawnState::Set(fillOrigin_, o); }
    // Keep the sprite's aspect inside the rectangle (centred).
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { DrawnState::Set(preserveAspect_, on); }

    void Draw(RenderDevice& device, const GraphicEntry& entry) override;

  private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    float fillAmount_ = 1.f;
    bool preserveAspect_ = false;
};

}  // namespace engine
