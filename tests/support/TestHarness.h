#pragma once
// Builds a fresh headless engine for one test: a manual clock that advances with every frame,
// a log capture, and helpers that drive touches, the mouse and keys frame by frame.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace testing_support {

class TestHarness {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestHarness(int screenWidth = 1080, int screenHeight = 1920);
    ~TestHarness();

    engine::Engine& engine() { return *engine_; }
    engine::ManualClock& clock() { return *clock_; }
    engine::LogCapture& log() { return log_; }
    // How many times `clip` has played on the headless audio device (-1 on another device).
    static int Plays(const std::string& clip);

    // Stands for a window of that size: the screen becomes the game's 9:16 view letterboxed in
    // it, or the whole window while a scene prefers that (the level editor), laid out again
    // before each frame as the window backends do.
    void SetWindow(int width, int height);

    // Steps frames of kFrame (or dt) seconds; the manual clock advances by the same time.
    void Step(int frames = 1, double dt = kFrame);
    void StepSeconds(double seconds, double dt = kFrame);

    // Touch 0 (the primary pointer) in screen pixels, origin bottom-left. Each call queues the
    // event; Step() lets the engine see it.
    void TouchDown(engine::Vector2 screen, int finger = 0);
    void TouchMove(engine::Vector2 screen, int finger = 0);
    void TouchUp(engine::Vector2 screen, int finger = 0);
    // The same with world coordinates, through the main camera.
    engine::Vector2 WorldToScreen(engine::Vector2 world) const;
    void TouchDownWorld(engine::Vector2 world, int finger = 0) {
        TouchDown(WorldToScreen(world), finger);
    }
    void TouchMoveWorld(engine::Vector2 world, int finger = 0) {
        TouchMove(WorldToScreen(world), finger);
    }
    void TouchUpWorld(engine::Vector2 world, int finger = 0) {
        TouchUp(WorldToScreen(world), finger);
    }
    // Press, a frame, release, a frame.
    void Tap(engine::Vector2 screen);
    void MouseDown(engine::Vector2 screen, int button = 0);
    void MouseUp(engine::Vector2 screen, int button = 0);
    void MouseMove(engine::Vector2 screen);
    void KeyDown(engine::KeyCode key);
    void KeyUp(engine::KeyCode key);
    // Press and release a key over two frames.
    void PressKey(engine::KeyCode key);

    // A fresh empty folder for this test (removed afterwards).
    const std::filesystem::path& TempDir();

  private:
    engine::LogCapture log_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::Engine> engine_;
    std::filesystem::path tempDir_;
    int windowWidth_ = 0, windowHeight_ = 0;
    float laidOutAspect_ = 0.f;  // the engine's preferred aspect the screen was laid out for
    void LayOutWindow();
};

}  // namespace testing_support
