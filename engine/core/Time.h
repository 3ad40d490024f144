#pragma once
#include <cstdint>

namespace engine {

// Frame time of the running engine. Game time advances by the frame's delta times the time
// scale; unscaled time by the delta alone; realtime comes from the engine's Clock.
class Time final {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static double realtimeSinceStartup();
};

// The values behind Time, one set per engine.
struct TimeState {
    double delta = 0.0;
    double unscaledDelta = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double timeScale = 1.0;
    std::int64_t frameCount = 0;
    double startRealtime = 0.0;
};

}  // namespace engine
