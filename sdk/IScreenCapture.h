#pragma once
// Screen capture as the game asks for it: the next drawn frame is written to a PNG file. The file
// appears once that frame has been drawn; a frame that cannot be captured leaves no file (and an
// error in the log).
#include <filesystem>

namespace sdk {

class IScreenCapture {
  public:
    virtual ~IScreenCapture() = default;
    virtual void CaptureScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace sdk
