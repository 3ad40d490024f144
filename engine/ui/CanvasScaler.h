#pragma once
// Scales a root canvas so that a layout made for the reference resolution (1080x1920 portrait)
// fits any window: the scale follows the width (match 0), the height (match 1) or a blend of the
// two in log space. With ConstantPixelSize the scale is the fixed scaleFactor.
#include "engine/core/Component.h"
#include "engine/core/DrawnState.h"
#include "engine/core/Vector2.h"

namespace engine {

class CanvasScaler final : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { DrawnState::Set(mode_, mode); }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r) { DrawnState::Set(reference_, r); }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) {
        DrawnState::Set(match_, m < 0.f ? 0.f : (m > 1.f ? 1.f : m));
    }
    // Screen pixels per canvas unit at the current screen size.
    float scaleFactor() const;
    void SetScaleFactor(float s) { DrawnState::Set(constantScale_, s > 0.f ? s : 1.f); }

    static float ScaleFor(Vector2 screen, Vector2 reference, float match);

  private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{1080.f, 1920.f};
    float match_ = 0.5f;
    float constantScale_ = 1.f;
};

}  // namespace engine
