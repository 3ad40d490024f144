/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a map to screen
 * pixels. Compute climbs the parents until it meets a root canvas or an object whose parent has no
 * rectangle, and LayoutIn then places each level inside the one above on the way back. No geometry
 * is stored, so every query repeats the climb and sees the current state of the parents. The
 * offsets are not stored either: they are worked out from the size delta and anchored position,
 * and their setters write those two.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layers.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RectTransform::Awake() {
    // Everything with a rectangle is a UI element: the pointer checks look for layer "UI".
    if (gameObject().layer() == Layers::Default) gameObject().SetLayer(Layers::UI);
}

// The pivot splits the size delta between the two corners: with pivot x 0.25, size delta 100 and
// position 0, offsetMin is -25 and offsetMax is 75.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ +
           Vector2{sizeDelta_.x * (1.f - pivot_.x), sizeDelta_.y * (1.f - pivot_.y)};
}

// Moves one corner and leaves the opposite one in place, which is why both size and position
// change. With pivot 0.5, size delta 100 and position 0 the offsets are -50 and 50; setting the
// minimum to -30 gives delta 20, size 80 and position 10, so the maximum is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 delta = v - offsetMin();
    SetSizeDelta(sizeDelta_ - delta);
    SetAnchoredPosition(anchoredPosition_ +
                        Vector2{delta.x * (1.f - pivot_.x), delta.y * (1.f - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 delta = v - offsetMax();
    SetSizeDelta(sizeDelta_ + delta);
    SetAnchoredPosition(anchoredPosition_ + Vector2{delta.x * pivot_.x, delta.y * pivot_.y});
}

void RectTransform::Stretch(Vector2 min, Vector2 max) {
    SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // Each offset setter preserves the other offset, so the second call does not undo the first.
    // Offsets point right and up, so a margin of 10 all round is min {10, 10} and max {-10, -10}.
    SetOffsetMin(min);
    SetOffsetMax(max);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent{0.f, 0.f, 0.f, 0.f};
    Affine2D unused;
    if (RectTransform* p = parentRect())
        p->Compute(parent, unused);
    else
        parent = {0.f, 0.f, static_cast<float>(Screen::width()),
                  static_cast<float>(Screen::height())};
    Vector2 delta = sizeDelta_;
    // The anchors' span already gives part of the size, and the delta supplies the rest: in a
    // parent 400 wide with anchors 0 and 1, a width of 300 needs a delta of -100. With equal
    // anchors the span is 0 and the delta is the size itself.
    if (axis == 0)
        delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

// Looks at the direct parent only. A parent without a RectTransform ends the chain, and callers
// then lay out against the screen in pixels.
RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject().parentObject();
    return parent ? UiComponents::Find<RectTransform>(*parent) : nullptr;
}

Canvas* RectTransform::canvas() const {
    return UiComponents::FindInParent<Canvas>(gameObject());
}

void RectTransform::ScreenGeometry(float scaleFactor, Rect& rect, Affine2D& toScreen) {
    const float screenW = static_cast<float>(Screen::width());
    const float screenH = static_cast<float>(Screen::height());
    // A root canvas covers the screen; its units are screen pixels over the scale factor.
    const float s = std::max(1e-6f, scaleFactor);
    const float w = screenW / s, h = screenH / s;
    // The origin is the centre of the screen. On a 1920 by 1080 screen with scale factor 2 the
    // rectangle is 960 by 540 starting at (-480, -270), and local (0, 0) maps to pixel (960, 540).
    rect = {-w * 0.5f, -h * 0.5f, w, h};
    toScreen = Affine2D::Translate({screenW * 0.5f, screenH * 0.5f}) * Affine2D::Scale({s, s});
}

void RectTransform::Compute(Rect& rect, Affine2D& toScreen) const {
    // A root canvas ends the recursion, and its own anchors, pivot and size delta are ignored.
    if (Canvas* c = UiComponents::Find<Canvas>(gameObject()); c && c->isRootCanvas()) {
        ScreenGeometry(c->scaleFactor(), rect, toScreen);
        return;
    }
    Rect parent{0.f, 0.f, static_cast<float>(Screen::width()),
                static_cast<float>(Screen::height())};
    Affine2D parentToScreen;
    if (RectTransform* p = parentRect()) p->Compute(parent, parentToScreen);
    LayoutIn(parent, parentToScreen, rect, toScreen);
}

void RectTransform::LayoutIn(const Rect& parent, const Affine2D& parentToScreen, Rect& rect,
                             Affine2D& toScreen) const {
    const Vector2 lo{parent.x + anchorMin_.x * parent.width,
                     parent.y + anchorMin_.y * parent.height};
    const Vector2 hi{parent.x + anchorMax_.x * parent.width,
                     parent.y + anchorMax_.y * parent.height};
    const Vector2 size{hi.x - lo.x + sizeDelta_.x, hi.y - lo.y + sizeDelta_.y};
    // The pivot's place in the parent's space. With a parent from -200 to 200, both anchors at
    // 0.5, pivot 0.5, size delta 100 and position 30, it lands at 30 and the element covers -20 to
    // 80.
    const Vector2 pivotAt{lo.x + (hi.x - lo.x) * pivot_.x + anchoredPosition_.x,
                          lo.y + (hi.y - lo.y) * pivot_.y + anchoredPosition_.y};
    rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    const Transform& t = transform();
    const Vector3 scale = t.localScale();
    // The rightmost factor applies first: scale and rotation act about the pivot, which is the
    // local origin, before the move into the parent. In another order they would also scale or
    // turn the pivot's offset.
    toScreen = parentToScreen * Affine2D::Translate(pivotAt) * Affine2D::Rotate(t.localRotation()) *
               Affine2D::Scale({scale.x, scale.y});
}

Rect RectTransform::rect() const {
    Rect r;
    Affine2D m;
    Compute(r, m);
    return r;
}

Affine2D RectTransform::LocalToScreen() const {
    Rect r;
    Affine2D m;
    Compute(r, m);
    return m;
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
    Rect r;
    Affine2D m;
    Compute(r, m);
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x + r.width, r.y});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x, r.y + r.height});
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    Vector2 c[4];
    GetScreenCorners(c);
    out[0] = c[0];
    out[1] = c[3];
    out[2] = c[2];
    out[3] = c[1];
}

// For a rotated element this upright box is larger than the element, so it cannot stand in for
// ContainsScreenPoint.
Rect RectTransform::ScreenBounds() const {
    Vector2 c[4];
    GetScreenCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    return LocalToScreen().Inverse().Apply(screen);
}

// Takes the point back into the element's own space, where the rectangle is upright, so the test
// also holds for rotated and scaled elements.
bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Rect r;
    Affine2D m;
    Compute(r, m);
    return r.Contains(m.Inverse().Apply(screen));
}

}  // namespace engine
