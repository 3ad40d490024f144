#pragma once
// A one-shot full-screen cover: it fades in over half the duration, holds for half, fades out
// over half and then destroys its object. It survives scene loads while it runs.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/MyBehaviour.h"

namespace engine {
class Engine;
}

namespace Korvo {

class CanvasTransition final : public MyBehaviour {
  public:
    // A cover of `color` on its own canvas above every screen of `e`.
    static CanvasTransition* Create(engine::Engine& e, engine::Color color);

    engine::Canvas* loaderCanvas() const { return GetComponent<engine::Canvas>(); }
    // The cover's image (the first image under the canvas).
    engine::Ref<engine::Image> cover;

    void TransitionScene(float duration);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine Sequence(float duration);
};

}  // namespace Korvo
