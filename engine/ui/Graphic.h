#pragma once
// The base of everything a canvas draws. A graphic fills its object's RectTransform, tinted by
// its colour, the tint a selectable puts on it and the alpha of the canvas groups above it.
// With raycastTarget it catches the pointer.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/DrawnState.h"
#include "engine/core/Vector2.h"
#include "engine/ui/GraphicEntry.h"

namespace engine {

class Canvas;
class RectTransform;
class RenderDevice;
class Texture;

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { DrawnState::Set(color_, c); }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Set by a selectable for its states (normal, pressed, disabled).
    Color tint() const { return tint_; }
    void SetTint(Color c) { DrawnState::Set(tint_, c); }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // The colour drawn: colour x tint, alpha x the groups' alpha.
    Color DrawColor(float groupAlpha) const;
    virtual void Draw(RenderDevice& device, const GraphicEntry& entry) = 0;
    // Whether a screen point hits this graphic as the canvas walk placed it (inside its
    // rectangle by default).
    virtual bool Raycast(Vector2 screen, const GraphicEntry& entry) const;

    // A 1x1 white texture for plain fills.
    static const std::shared_ptr<Texture>& WhiteTexture();

  protected:
    Graphic() = default;
    void Awake() override;

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
