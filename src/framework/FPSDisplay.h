#pragma once
// Holds the game at a steady frame rate (sleeping, then spinning on the engine's clock at the
// end of every frame) and counts frames per second for an optional on-screen label.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class FPSDisplay final : public engine::Component {
  public:
    // The label; its object is hidden before the first frame (the counter still writes it).
    engine::Ref<engine::Text> fpsText;

    float targetFrameRate = 60.f;
    int maxRate = 9999;
    float pollingTime = 0.5f;
    std::string display = "{0} FPS";

    // The last text written to the label.
    const std::string& lastText() const { return lastText_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Routine Limiter();
    std::string Format(int fps) const;

    double currentFrameTime = 0.0;
    float time = 0.f;
    int frameCount = 0;
    std::string lastText_;
};
