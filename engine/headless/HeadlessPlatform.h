#pragma once
// The null backend: no window, no sound. The screen has a fixed size; input comes only from
// what is pushed into the engine (tests, replays). Used by tests and by --headless runs.
// While alive it installs a null render device (drawn through a SceneRenderer, so tests can
// check what was drawn) and a null audio device (so tests can check what played).
#include <memory>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Letterbox.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

class HeadlessPlatform final : public Platform {
  public:
    explicit HeadlessPlatform(Engine& engine, int width = 1080, int height = 1920);
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Engine& engine() { return engine_; }
    // Runs `frames` frames of `dt` seconds each (stops early when the game asks to quit).
    int Run(int frames, double dt);

    NullRenderDevice& renderDevice() { return renderDevice_; }
    NullAudioDevice& audioDevice() { return audioDevice_; }
    SceneRenderer& sceneRenderer() override { return sceneRenderer_; }
    // Draws through another device from now on (an offscreen surface for screenshots).
    void UseRenderDevice(RenderDevice& device) { sceneRenderer_.SetDevice(device); }

    // Stands for a window of that size showing a view of `aspect` (width / height) letterboxed
    // inside it, as the SDL window does: the game's screen becomes the view. A scene's own
    // preferred aspect (the engine's, when set) wins over `aspect`, as in the window.
    void SetWindow(int width, int height, float aspect);
    // Lays the view out again if the scene asked for another shape since; true when it did.
    bool RefreshView();
    // The view in window pixels (origin top-left).
    const LetterboxRect& view() const { return view_; }
    // Window pixels (origin top-left, y down) to the game's screen (origin bottom-left, y up).
    Vector2 WindowToScreen(Vector2 window) const override;
    Vector2 ScreenToWindow(Vector2 screen) const override;

  private:
    Engine& engine_;
    NullRenderDevice renderDevice_;
    NullAudioDevice audioDevice_;
    SceneRenderer sceneRenderer_{renderDevice_};
    LetterboxRect view_;
    int windowWidth_ = 0, windowHeight_ = 0;
    float aspect_ = 9.f / 16.f;
    float viewAspect_ = -1.f;  // the engine's preferred aspect the view was laid out for
};

}  // namespace engine
