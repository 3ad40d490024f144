#pragma once
// Screen capture as the game asks for it: the next drawn frame is written to a PNG file, all of
// it or the game's world alone. The file appears once that frame has been drawn; a frame that
// cannot be captured leaves no file (and an error in the log).
#include <filesystem>

#include "engine/render/ScreenCapture.h"

namespace sdk {

class IScreenCapture {
  public:
    virtual ~IScreenCapture() = default;
    virtual void CaptureScreenshot(const std::filesystem::path& file,
                                   engine::CaptureLayers layers) = 0;
};

}  // namespace sdk
