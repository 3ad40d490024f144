#pragma once
// The null backend: no window, no sound. The screen has a fixed size; input comes only from
// what is pushed into the engine (tests, replays). Used by tests and by --headless runs.
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace engine {

class HeadlessPlatform final {
public:
    explicit HeadlessPlatform(Engine& engine, int width = 1080, int height = 1920);
    Engine& engine() { return engine_; }
    // Runs `frames` frames of `dt` seconds each (stops early when the game asks to quit).
    int Run(int frames, double dt);

private:
    Engine& engine_;
};

}  // namespace engine
