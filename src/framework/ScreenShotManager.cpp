/*
 * Polls the C key late in each frame and answers a press with a routine that waits for the end of
 * the frame, then asks the capture service, if one was set, for the whole screen.
 */
#include "framework/ScreenShotManager.h"

#include <cstdio>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/DataFolder.h"

std::string ScreenShotManager::FileName(const engine::DateTime& t) {
    // The longest name for a four-digit year has 30 characters, well inside the buffer.
    char name[64];
    std::snprintf(name, sizeof name, "Screenshot_%04d%02d%02d_%d%02d%02d.png", t.Year(), t.Month(),
                  t.Day(), t.Hour(), t.Minute(), t.Second());
    return name;
}

void ScreenShotManager::Start() {
    engine::Log::Info("Data folder: " + engine::DataFolder::Path().string());
}

void ScreenShotManager::LateUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::C)) StartRoutine(Capture());
}

engine::Routine ScreenShotManager::Capture() {
    co_await engine::EndOfFrame{};
    const engine::DateTime now = engine::DateTime::Now();
    const std::filesystem::path file = engine::DataFolder::Path() / FileName(now);
    if (capture_) capture_->CaptureScreenshot(file, engine::CaptureLayers::Screen);
    engine::Log::Info("Screen Shot Captured");
}
