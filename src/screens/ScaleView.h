#pragma once
// Keeps a view clear of the banner ad: while ads are on, its bottom edge sits the adaptive
// banner's height above the bottom of the screen; with ads off it reaches the bottom.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/MyBehaviour.h"
#include "framework/SceneContext.h"

class AdsManager;

namespace Korvo {

class ScaleView final : public MyBehaviour {
  public:
    // Scene wiring: the collaborators the scene hands over.
    void SetContext(const Strakka::SceneContext& context) { context_ = context; }
    engine::RectTransform* _view() const { return GetComponent<engine::RectTransform>(); }
    virtual void SetViewSize();

  protected:
    void Update() override { SetViewSize(); }

  private:
    Strakka::SceneContext context_;
};

}  // namespace Korvo
