#pragma once
// The base of the layout groups: places the active children of its object (each with a
// RectTransform) inside its rectangle less the padding, every frame after the updates, or at
// once with Rebuild(). With fitContentHeight the group also sets its own height to what the
// children need, so a scroll view's content grows with its rows. A frame in which nothing the
// layout reads has changed (the children, their rectangles, its own rectangle, its settings)
// places nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
};

class LayoutGroup : public Component {
  public:
    Padding padding() const { return padding_; }
    void SetPadding(Padding p) {
        padding_ = p;
        SettingsChanged();
    }
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) {
        alignment_ = a;
        SettingsChanged();
    }
    bool fitContentHeight() const { return fitContentHeight_; }
    void SetFitContentHeight(bool on) {
        fitContentHeight_ = on;
        SettingsChanged();
    }

    // Lays out the children now (nested groups first, so their sizes are final); nothing is
    // placed again when the last layout still stands.
    void Rebuild();

  protected:
    LayoutGroup() = default;
    void OnEnable() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }

    // Places the children inside `inner` (width and height in canvas units, measured from the
    // top-left of the padded area) and returns the height they take.
    virtual float Arrange(const std::vector<RectTransform*>& children, Vector2 inner) = 0;
    // Puts a child's top-left corner at (x, y) below the padded area's top-left, with that size.
    void Place(RectTransform& child, float x, float y, Vector2 size) const;
    // A setting that changes where the children go: the next Rebuild places them.
    void SettingsChanged() { settingsChanged_ = true; }

  private:
    // What a child was left with by the last layout.
    struct Placed {
        RectTransform* rect;
        Vector2 anchorMin, anchorMax, pivot, position, size;
    };
    bool LayoutStands(const RectTransform& self);
    void Remember(const RectTransform& self);

    Padding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool fitContentHeight_ = false;
    std::vector<RectTransform*> children_;
    std::vector<LayoutGroup*> nested_;
    std::vector<Placed> placed_;
    RectTransform* self_ = nullptr;
    Rect selfRect_{};
    std::uint64_t laidOutAt_ = 0;  // the engine's structure version of the last layout
    // The DrawnState count when the layout was last found standing: while it holds, no
    // rectangle, screen size or scale changed, and the check is not made again.
    std::uint64_t stoodAt_ = 0;
    bool stood_ = false;
    bool laidOut_ = false;
    bool settingsChanged_ = true;
};

}  // namespace engine
