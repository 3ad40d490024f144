/*
 * Runs an engine for tests on a manual clock, so time passes only when a test steps it. The touch,
 * mouse and key calls just queue a raw event, and a Step must follow for the engine to run a frame
 * with it; Tap and PressKey do both.
 */
#include "tests/support/TestHarness.h"

#include <cstdlib>
#include <random>

#include "engine/audio/NullAudioDevice.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"

namespace testing_support {

using engine::RawInputEvent;

namespace {
RawInputEvent Event(RawInputEvent::Type type, int id, engine::Vector2 position) {
    RawInputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    return e;
}
}  // namespace

TestHarness::TestHarness(int screenWidth, int screenHeight)
    : clock_(std::make_shared<engine::ManualClock>()) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine_ = std::make_unique<engine::Engine>(clock_);
    engine_->SetScreenSize(screenWidth, screenHeight);
}

TestHarness::~TestHarness() {
    // The engine goes before the directory, so nothing it owns can still be using files there when
    // they are deleted.
    engine_.reset();
    if (!tempDir_.empty()) {
        // With an error code remove_all reports a failed deletion instead of throwing
        // filesystem_error out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

void TestHarness::SetWindow(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    LayOutWindow();
}

void TestHarness::LayOutWindow() {
    // Keeps the raw preference, even a negative one, which is laid out as 9:16. Step compares
    // against this value, so storing the substitute would lay the window out again every frame.
    laidOutAspect_ = engine_->preferredAspect();
    const engine::LetterboxRect view = engine::Letterbox(
        windowWidth_, windowHeight_, laidOutAspect_ < 0.f ? 9.f / 16.f : laidOutAspect_);
    engine_->SetScreenSize(view.width, view.height);
}

void TestHarness::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        // Catches an aspect changed during the previous frame, before the next one runs.
        if (windowWidth_ > 0 && engine_->preferredAspect() != laidOutAspect_) LayOutWindow();
        clock_->Advance(dt);
        engine_->Step(dt);
    }
}

void TestHarness::StepSeconds(double seconds, double dt) {
    // Rounds to the nearest frame: 0.03 s at a dt of 1/60 is 1.8 frames and runs 2. Under half a
    // dt runs none.
    const int frames = static_cast<int>(seconds / dt + 0.5);
    Step(frames, dt);
}

void TestHarness::TouchDown(engine::Vector2 p, int finger) {
    engine_->input().Push(Event(RawInputEvent::Type::TouchDown, finger, p));
}
void TestHarness::TouchMove(engine::Vector2 p, int finger) {
    engine_->input().Push(Event(RawInputEvent::Type::TouchMove, finger, p));
}
void TestHarness::TouchUp(engine::Vector2 p, int finger) {
    engine_->input().Push(Event(RawInputEvent::Type::TouchUp, finger, p));
}

engine::Vector2 TestHarness::WorldToScreen(engine::Vector2 world) const {
    engine::Camera* cam = engine::Camera::main();
    // With no main camera the point comes back unchanged, still in world units.
    if (!cam) return world;
    return cam->WorldToScreenPoint(world).xy();
}

void TestHarness::Tap(engine::Vector2 p) {
    TouchDown(p);
    // Press and release fall in separate frames, so the engine sees the finger held for one.
    Step();
    TouchUp(p);
    Step();
}

void TestHarness::MouseDown(engine::Vector2 p, int button) {
    // The button number travels in the id field, which holds the finger for touches.
    engine_->input().Push(Event(RawInputEvent::Type::MouseDown, button, p));
}
void TestHarness::MouseUp(engine::Vector2 p, int button) {
    engine_->input().Push(Event(RawInputEvent::Type::MouseUp, button, p));
}
void TestHarness::MouseMove(engine::Vector2 p) {
    engine_->input().Push(Event(RawInputEvent::Type::MouseMove, 0, p));
}
void TestHarness::KeyDown(engine::KeyCode key) {
    RawInputEvent e = Event(RawInputEvent::Type::KeyDown, 0, {});
    e.key = key;
    engine_->input().Push(e);
}
void TestHarness::KeyUp(engine::KeyCode key) {
    RawInputEvent e = Event(RawInputEvent::Type::KeyUp, 0, {});
    e.key = key;
    engine_->input().Push(e);
}
void TestHarness::PressKey(engine::KeyCode key) {
    KeyDown(key);
    Step();
    KeyUp(key);
    Step();
}

const std::filesystem::path& TestHarness::TempDir() {
    // Made on first use; later calls return the same path. The two random numbers keep test
    // processes running side by side apart.
    if (tempDir_.empty()) {
        std::random_device rd;
        tempDir_ = std::filesystem::temp_directory_path() /
                   ("strakka-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(tempDir_);
    }
    return tempDir_;
}

int TestHarness::Plays(const std::string& clip) {
    auto* device = dynamic_cast<engine::NullAudioDevice*>(&engine::AudioDevice::Current());
    // -1 means the current device is not the counting one, so a test expecting 0 plays fails
    // instead of passing by accident.
    return device ? device->Count(clip) : -1;
}

}  // namespace testing_support
