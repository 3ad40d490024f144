#pragma once
#include <optional>
// The rectangle of a UI element, laid out against its parent's rectangle (or the canvas):
// anchors are fractions of the parent rectangle, the pivot a fraction of this one,
// anchoredPosition the pivot's offset from the anchor point and sizeDelta how much bigger the
// rectangle is than the anchors' span. Units are canvas units (screen pixels divided by the
// canvas scale factor). The object's Transform adds its local scale and rotation about the
// pivot; its local position is not used for UI layout.
#include "engine/core/Component.h"
#include "engine/core/DrawnState.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { DrawnState::Set(anchorMin_, v); }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { DrawnState::Set(anchorMax_, v); }
    void SetAnchors(Vector2 min, Vector2 max) {
        DrawnState::Set(anchorMin_, min);
        DrawnState::Set(anchorMax_, max);
    }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { DrawnState::Set(pivot_, v); }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { DrawnState::Set(anchoredPosition_, v); }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // A promise that this object's children (scaled, moved) stay within its rectangle grown
    // by `margin` of its size on each side: a canvas then skips the whole subtree when that
    // area lies wholly outside a mask (the rows of a long list scrolled away), without laying
    // out or visiting what is under it. Unset: every child is visited.
    std::optional<float> childrenWithin() const { return childrenWithin_; }
    void SetChildrenWithin(std::optional<float> margin) {
        DrawnState::Set(childrenWithin_, margin);
    }
    void SetSizeDelta(Vector2 v) { DrawnState::Set(sizeDelta_, v); }

    // Insets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Fills the parent rectangle, inset by the given offsets.
    void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});
    // Sets the width (axis 0) or height (axis 1) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in its own space: origin at the pivot, canvas units.
    Rect rect() const;
    // The map from this rectangle's space to screen pixels.
    Affine2D LocalToScreen() const;
    // Corners in screen pixels, in drawing order: bottom-left, bottom-right, top-right, top-left.
    void GetScreenCorners(Vector2 out[4]) const;
    // Corners in screen pixels (a screen-space canvas's world is the screen), in the order
    // bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 out[4]) const;
    // The screen rectangle that holds the corners.
    Rect ScreenBounds() const;
    Vector2 ScreenToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The rectangle and its map to the screen, computed through the parents.
    void Compute(Rect& rect, Affine2D& toScreen) const;
    // The same from the parent's rectangle and map (the canvas walk passes them down).
    void LayoutIn(const Rect& parent, const Affine2D& parentToScreen, Rect& rect,
                  Affine2D& toScreen) const;
    // For a root canvas: the whole screen in canvas units.
    static void ScreenGeometry(float scaleFactor, Rect& rect, Affine2D& toScreen);

    RectTransform* parentRect() const;
    // The nearest canvas on this object or above it.
    Canvas* canvas() const;

  protected:
    void Awake() override;

  private:
    std::optional<float> childrenWithin_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.f, 100.f};
};

}  // namespace engine
