#pragma once
// Stacks the children from the top down with `spacing` between them; with childControlWidth
// each child takes the full padded width, otherwise it keeps its width and is aligned by
// childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s) {
        spacing_ = s;
        SettingsChanged();
    }
    bool childControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool on) {
        controlWidth_ = on;
        SettingsChanged();
    }

  protected:
    float Arrange(const std::vector<RectTransform*>& children, Vector2 inner) override;

  private:
    float spacing_ = 0.f;
    bool controlWidth_ = true;
};

}  // namespace engine
