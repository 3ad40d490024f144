#pragma once
// The null backend: no window, no sound. The screen has a fixed size; input comes only from
// what is pushed into the engine (tests, replays). Used by tests and by --headless runs.
// While alive it installs a null render device (drawn through a SceneRenderer, so tests can
// check what was drawn) and a null audio device (so tests can check what played).
#include <memory>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

class HeadlessPlatform final {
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
    SceneRenderer& sceneRenderer() { return sceneRenderer_; }
    // Draws through another device from now on (an offscreen surface for screenshots).
    void UseRenderDevice(RenderDevice& device) { sceneRenderer_.SetDevice(device); }

private:
    Engine& engine_;
    NullRenderDevice renderDevice_;
    NullAudioDevice audioDevice_;
    SceneRenderer sceneRenderer_{renderDevice_};
};

}  // namespace engine
