#pragma once
// Screen capture through the scene renderer that draws the game's frames.
#include "engine/render/SceneRenderer.h"
#include "sdk/IScreenCapture.h"

namespace sdk {

class RendererCapture final : public IScreenCapture {
  public:
    explicit RendererCapture(engine::SceneRenderer& renderer) : renderer_(renderer) {}
    void CaptureScreenshot(const std::filesystem::path& file,
                           engine::CaptureLayers layers) override {
        renderer_.RequestCapture(file, layers);
    }

  private:
    engine::SceneRenderer& renderer_;
};

}  // namespace sdk
