#pragma once
// A vertical scroll view: its content rectangle (a child of the viewport) moves up and down
// under a drag or the mouse wheel, clamped so that the content's top never comes below the
// viewport's top and, when the content is taller than the viewport, its bottom never above
// the viewport's bottom. A press that becomes a drag here takes the pointer from the buttons
// inside, so scrolling never clicks a row.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect final : public Component, public PointerHandler {
  public:
    // Raised with the normalized position after every change (x unused, y: 1 top, 0 bottom).
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* rt) {
        content_ = rt;
        settled_ = false;
    }
    // The visible area; the scroll view's own rectangle when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) {
        viewport_ = rt;
        settled_ = false;
    }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    // Canvas units moved per wheel notch.
    float scrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float s) { sensitivity_ = s; }

    // 1 shows the top of the content, 0 the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    // Moves the content by `dy` canvas units (positive: up, showing what lies below), clamped.
    void ScrollBy(float dy);

    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

  protected:
    void LateUpdate() override;

  private:
    struct Extent {
        float top = 0.f, bottom = 0.f, viewTop = 0.f, viewBottom = 0.f;
    };
    // The content's top and bottom in the viewport's space, and the viewport's.
    bool Measure(Extent& e) const;
    void Clamp();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Vector2 dragStartContent_;
    float sensitivity_ = 60.f;
    float lastNormalized_ = -1.f;
    bool vertical_ = true;
    // The counts (DrawnState, the engine's structure version) of a clamp that moved nothing:
    // while they hold, no rectangle changed and the next clamp is not needed.
    std::uint64_t settledDrawn_ = 0, settledShape_ = 0;
    bool settled_ = false;
};

}  // namespace engine
