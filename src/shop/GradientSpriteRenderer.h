#pragma once
// Gives the sprite renderer on its object a sprite made from a colour gradient (bottom to top),
// remade at once whenever the gradient is set: theme backgrounds authored as two or more colours.
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "shop/Gradient.h"

class GradientSpriteRenderer final : public engine::Component {
  public:
    const Gradient& GetGradient() const { return _gradient; }
    // Stores the gradient and regenerates the sprite; an empty gradient leaves the sprite as it is.
    void SetGradient(Gradient gradient);
    engine::Vector2 Pivot() const { return _pivot; }
    void SetPivot(engine::Vector2 pivot) { _pivot = pivot; }

  protected:
    void Awake() override { Regenerate(); }

  private:
    void Regenerate();

    Gradient _gradient;
    engine::Vector2 _pivot{0.5f, 0.5f};
};
