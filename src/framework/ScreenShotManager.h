#pragma once
// The authors' screenshot key: C saves the screen as Screenshot_yyyyMMdd_Hmmss.png in the game's
// data folder (not the shared folder above it, which belongs to every program). One instance for
// the whole run.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "framework/Singleton.h"
#include "sdk/IScreenCapture.h"

class ScreenShotManager final : public Singleton<ScreenShotManager> {
  public:
    void SetCapture(std::shared_ptr<sdk::IScreenCapture> capture) { capture_ = std::move(capture); }
    // "Screenshot_20261223_95907.png" for 2026-12-23 09:59:07 (the hour without a leading zero).
    static std::string FileName(const engine::DateTime& localTime);

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    engine::Routine Capture();

    std::shared_ptr<sdk::IScreenCapture> capture_;
};
