#pragma once
// Plays a replay into the running engine's input, frame by frame: call BeforeFrame(dt) before
// each engine step. Every pointer, key and text command takes one frame (a key press two: down,
// then up), a move over SECONDS takes the frames that fit in that time, and a wait lets its time
// pass; screenshots, scene dumps and quit act in the frame they are reached.
#include <filesystem>
#include <functional>

#include "app/ReplayScript.h"

namespace strakka_app {

class ReplayPlayer final {
  public:
    struct Hooks {
        // Window pixels (origin top-left, y down) to screen pixels (origin bottom-left, y up).
        std::function<engine::Vector2(engine::Vector2)> windowToScreen;
        std::function<void(const std::filesystem::path&)> screenshot;
        std::function<void(const std::filesystem::path&)> dumpScene;
    };

    ReplayPlayer(ReplayScript script, Hooks hooks);
    void BeforeFrame(double dt);
    bool finished() const;

  private:
    engine::Vector2 ToScreen(const ReplayCommand& c) const;
    // Runs one command; true when it used up this frame.
    bool Execute(const ReplayCommand& c, double dt);
    void StepMove(double dt);

    ReplayScript script_;
    Hooks hooks_;
    std::optional<ReplayCommand> next_;  // the command read ahead, none at the end
    double waitLeft_ = 0.0;
    bool moving_ = false;
    engine::Vector2 moveFrom_, moveTo_;
    double moveDuration_ = 0.0, moveElapsed_ = 0.0;
    engine::Vector2 pointer_;
    bool releaseKeys_ = false;
    ReplayCommand heldKey_;
    bool quit_ = false;
};

}  // namespace strakka_app
