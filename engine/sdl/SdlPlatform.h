#pragma once
// The desktop backend: an SDL window (450x800 portrait by default, resizable; the game's 9:16
// view is letterboxed inside it), a vsync'd frame loop with the real frame delta (or a fixed one),
// SDL events mapped into the engine's input, window focus / minimise / close mapped to the
// application's focus, pause and quit, gamepads (SDL's game controller API) mapped to the keys
// the game's focus ring reads, and sound through SDL's own audio (silent with a warning if
// absent).
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlRenderDevice.h"

namespace engine {

struct SdlOptions {
    int width = 450;
    int height = 800;
    // The window's title, which the game names.
    std::string title;
    bool vsync = true;
    bool audio = true;
    // Every frame advances this many seconds instead of the measured time.
    std::optional<double> fixedDt;
    // The view's aspect (width / height) kept by letterboxing.
    float aspect = 9.f / 16.f;
    // Whether SDL's touch events are read; a back end that reads touches itself turns it off.
    bool fingers = true;
};

class SdlPlatform final : public Platform {
  public:
    SdlPlatform(Engine& engine, SdlOptions options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Opens the window and the renderer (the sound follows the first frame); false (with the
    // error logged) on failure.
    bool Open();

    // Runs frames until the game quits, the window closes or `maxFrames` (< 0: no limit) ran.
    // `beforeFrame(dt)` runs before each frame's Step (scripted input). Returns the frames run
    // so far.
    int Run(int maxFrames, const std::function<void(double)>& beforeFrame = {});
    // One frame of Run, with no wait after it (a caller paced by the display, such as the
    // browser's animation frames): events, `beforeFrame(dt)`, Step. False once the game quits.
    bool RunFrame(const std::function<void(double)>& beforeFrame = {});
    int framesRun() const { return frames_; }
    // The mean time a frame's Step took (logic and drawing, no waiting for the display) since
    // the last call, in seconds; then starts over.
    double MeanFrameWork();

    // Reads pending SDL events into the engine (Run does this every frame).
    void PumpEvents();
    // Window pixels (origin top-left, y down) to the game's screen (origin bottom-left, y up).
    Vector2 WindowToScreen(Vector2 window) const override;
    Vector2 ScreenToWindow(Vector2 screen) const override;
    // The letterboxed view in window pixels.
    SDL_Rect view() const;

    // F11 and Alt+Enter switch between the window and desktop fullscreen.
    void ToggleFullscreen();
    bool fullscreen() const;

    SDL_Window* window() { return window_; }
    SdlRenderDevice& renderDevice() { return *device_; }
    SceneRenderer& sceneRenderer() override { return *sceneRenderer_; }

  private:
    void UpdateView();
    // Opens the sound device and plays through it from then on (silent if there is none).
    void OpenAudio();
    static bool IsFullscreenToggle(const SDL_Keysym& key);
    void HandleWindowEvent(const SDL_WindowEvent& e);
    int FingerSlot(SDL_FingerID finger, bool allocate);
    static double Frequency();

    Engine& engine_;
    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    NullAudioDevice silent_;
    SDL_Rect view_{0, 0, 0, 0};   // output pixels
    float viewAspect_ = -1.f;     // the engine's preferred aspect the view was laid out for
    float windowToOutput_ = 1.f;  // output pixels per window pixel (HiDPI)
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;  // open gamepads, closed with us
    int frames_ = 0;
    Uint64 lastCounter_ = 0;  // when the last frame began
    double dt_ = 1.0 / 60.0;
    double workSeconds_ = 0.0;
    int workFrames_ = 0;
    bool paused_ = false;
    bool sdlStarted_ = false;
    bool audioPending_ = false;  // the sound device is still to be opened (after frame one)
    // Read by the engine's scene-load hook, which may outlive the platform.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
