/*
 * Draws a harness's engine on an offscreen surface and reads each frame back through a PNG in the
 * test's folder; Open() must have succeeded before Frame() is used.
 */
#include "tests/monetization/DrawnFrames.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/render/TextureFactory.h"

namespace monetization_test {

bool DrawnFrames::Open(testing_support::TestHarness& h, int width, int height) {
    h.engine().SetScreenSize(width, height);
    device_ = engine::SdlRenderDevice::Offscreen(width, height);
    if (!device_) return false;
    renderer_ = std::make_unique<engine::SceneRenderer>(*device_);
    // The engine gets a bare pointer while this object keeps ownership, so it must outlive the
    // drawing.
    h.engine().SetRenderer(renderer_.get());
    return true;
}

std::shared_ptr<engine::Texture> DrawnFrames::Frame(testing_support::TestHarness& h,
                                                    const std::string& name, double dt) {
    const auto file = h.TempDir() / (name + ".png");
    // Requested before the step, since the step draws the frame that fills the file.
    renderer_->RequestCapture(file);
    h.Step(1, dt);
    if (const char* keep = std::getenv("STRAKKA_KEEP_SHOTS"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    return engine::TextureFactory::LoadPng(file);
}

}  // namespace monetization_test
