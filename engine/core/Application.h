#pragma once
#include <string>

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    LinuxEditor
};

class Application final {
  public:
    // True while an engine is running frames (always in tests and in the game).
    static bool isPlaying();
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool vsync();
    static void SetVSync(bool on);
    // Asks the frame loop to stop after this frame.
    static void Quit();
    static const std::string& version();
};

}  // namespace engine
