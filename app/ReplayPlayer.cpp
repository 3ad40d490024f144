/*
 * Plays a replay script by pushing raw input events into the engine, one step for each
 * BeforeFrame() call. Unfinished work comes first: keys to release, then a move under way, then a
 * wait; new commands are taken only when none of these is left. One command is read ahead in
 * next_, and pointer_ remembers the last position for the moves and releases that follow.
 */
#include "app/ReplayPlayer.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace strakka_app {

using engine::RawInputEvent;
using Kind = ReplayCommand::Kind;

namespace {
void Push(RawInputEvent::Type type, engine::Vector2 at, engine::KeyCode key = engine::KeyCode::None,
          int id = 0) {
    RawInputEvent e;
    e.type = type;
    e.id = id;
    e.position = at;
    e.key = key;
    engine::Engine::Current().input().Push(std::move(e));
}
}  // namespace

// next_ is read from script_, so the class has to declare script_ first: members are initialised
// in declaration order.
ReplayPlayer::ReplayPlayer(ReplayScript script, Hooks hooks)
    : script_(std::move(script)), hooks_(std::move(hooks)), next_(script_.Next()) {}

bool ReplayPlayer::finished() const {
    // Having no command left is not enough: a move, a held key or a wait may still need frames.
    return quit_ || (!next_ && !moving_ && !releaseKeys_ && waitLeft_ <= 0.0);
}

engine::Vector2 ReplayPlayer::ToScreen(const ReplayCommand& c) const {
    if (c.world) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) {
            engine::Log::Warning("Replay line " + std::to_string(c.line) +
                                 ": no camera for world coordinates");
            return c.point;
        }
        const engine::Vector3 s = cam->WorldToScreenPoint({c.point.x, c.point.y, 0});
        return {s.x, s.y};
    }
    return hooks_.windowToScreen ? hooks_.windowToScreen(c.point) : c.point;
}

void ReplayPlayer::StepMove(double dt) {
    moveElapsed_ += dt;
    // A 0.05 s move at 0.02 s a frame reaches 0.4, 0.8 and then 1, where min() keeps it from
    // passing the target.
    const float t =
        moveDuration_ > 0 ? static_cast<float>(std::min(1.0, moveElapsed_ / moveDuration_)) : 1.f;
    pointer_ = engine::Vector2::Lerp(moveFrom_, moveTo_, t);
    Push(RawInputEvent::Type::TouchMove, pointer_);
    // A tiny remainder left by rounding does not cost another frame.
    if (t >= 1.f || moveDuration_ - moveElapsed_ < 1e-6) moving_ = false;
}

// True means the command has used up this frame; false lets the next command run in the same
// frame.
bool ReplayPlayer::Execute(const ReplayCommand& c, double dt) {
    switch (c.kind) {
        case Kind::Wait:
            waitLeft_ = c.seconds;
            if (waitLeft_ <= 0) return false;
            // This frame counts towards the wait: 0.05 s at 0.02 s a frame takes three frames, and
            // the overshoot is dropped.
            waitLeft_ -= dt;
            return true;
        case Kind::Down:
            pointer_ = ToScreen(c);
            Push(RawInputEvent::Type::TouchDown, pointer_);
            return true;
        case Kind::Move:
            moving_ = true;
            moveFrom_ = pointer_;
            moveTo_ = ToScreen(c);
            // With no duration given, the move lasts one frame and lands on its target in the
            // StepMove() call below.
            moveDuration_ = c.seconds > 0 ? c.seconds : dt;
            moveElapsed_ = 0;
            StepMove(dt);
            return true;
        case Kind::Up:
            Push(RawInputEvent::Type::TouchUp, pointer_);
            return true;
        case Kind::RightDown:
            pointer_ = ToScreen(c);
            Push(RawInputEvent::Type::MouseDown, pointer_, engine::KeyCode::None, 1);
            return true;
        case Kind::RightUp:
            Push(RawInputEvent::Type::MouseUp, pointer_, engine::KeyCode::None, 1);
            return true;
        case Kind::Key:
            // Modifiers go down before the key and come up after it, in reverse order. The release
            // waits for the next BeforeFrame() call, so the game has a frame with the keys held.
            for (auto m : c.modifiers) Push(RawInputEvent::Type::KeyDown, {}, m);
            Push(RawInputEvent::Type::KeyDown, {}, c.key);
            heldKey_ = c;
            releaseKeys_ = true;
            return true;
        case Kind::Text: {
            RawInputEvent e;
            e.type = RawInputEvent::Type::Text;
            e.text = c.text;
            engine::Engine::Current().input().Push(std::move(e));
            return true;
        }
        case Kind::Screenshot:
            if (hooks_.screenshot) hooks_.screenshot(c.text);
            return false;
        case Kind::DumpScene:
            if (hooks_.dumpScene) hooks_.dumpScene(c.text);
            return false;
        case Kind::Quit:
            quit_ = true;
            engine::Application::Quit();
            return true;
    }
    return false;
}

void ReplayPlayer::BeforeFrame(double dt) {
    if (quit_) return;
    if (releaseKeys_) {
        Push(RawInputEvent::Type::KeyUp, {}, heldKey_.key);
        for (auto it = heldKey_.modifiers.rbegin(); it != heldKey_.modifiers.rend(); ++it)
            Push(RawInputEvent::Type::KeyUp, {}, *it);
        releaseKeys_ = false;
        return;
    }
    if (moving_) {
        StepMove(dt);
        return;
    }
    if (waitLeft_ > 1e-9) {
        waitLeft_ -= dt;
        return;
    }
    waitLeft_ = 0;
    while (next_) {
        // The command is moved out before next_ is overwritten with the one after it.
        const ReplayCommand c = std::move(*next_);
        next_ = script_.Next();
        if (Execute(c, dt)) return;
    }
}

}  // namespace strakka_app
