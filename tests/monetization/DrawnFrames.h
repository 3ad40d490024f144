#pragma once
// Draws a test's engine for real: an SDL renderer on an offscreen surface of the given size, and
// each frame read back from the PNG it was captured to. STRAKKA_KEEP_SHOTS=DIR keeps the pictures.
#include <memory>
#include <string>

#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "tests/support/TestHarness.h"

namespace monetization_test {

class DrawnFrames final {
  public:
    // Sizes the screen and renders the harness's engine into a new offscreen surface; false when
    // no surface could be made.
    bool Open(testing_support::TestHarness& h, int width, int height);
    // Steps one frame of `dt` seconds and returns it as drawn (a tiny dt holds the animations
    // still, so frames can be compared pixel by pixel).
    std::shared_ptr<engine::Texture> Frame(testing_support::TestHarness& h, const std::string& name,
                                           double dt = testing_support::TestHarness::kFrame);

    // The device (after Open): how many frames it drew and skipped as repeats.
    engine::SdlRenderDevice& device() { return *device_; }
    // The renderer (after Open), for captures the game itself asks for.
    engine::SceneRenderer& renderer() { return *renderer_; }

  private:
    std::unique_ptr<engine::SdlRenderDevice> device_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
};

}  // namespace monetization_test
