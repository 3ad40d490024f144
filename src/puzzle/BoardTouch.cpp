/*
 * Turns one finger's frames into requests for points. Read settles whether the touch belongs to
 * the board; after a Drag result, Asks compares the position with the stored one and lists the
 * points. Lift ends the drag, while the refusal memory outlasts it until the caller clears it or
 * the finger moves off the points.
 */
#include "puzzle/BoardTouch.h"

namespace {
bool BeganOrMoved(const engine::Touch& touch) {
    return touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved;
}
}  // namespace

BoardTouch::Frame BoardTouch::Read(const engine::Touch& touch,
                                   const std::function<bool()>& overUI) {
    if (BeganOrMoved(touch)) {
        if (overUI && overUI()) {
            // The next frame on the board starts a fresh path: nothing is crossed on the way
            // back from the interface.
            _hasPrevious = false;
            return Frame::OverUI;
        }
        // Stays set until Lift, so a still or ended touch goes on reporting Drag.
        _dragging = true;
    }
    return _dragging ? Frame::Drag : Frame::Idle;
}

void BoardTouch::Asks(const engine::Touch& touch, engine::Vector2 world,
                      std::span<const StrokeInput::Target> targets, std::vector<Ask>& out) {
    const bool moving = BeganOrMoved(touch);
    // Another finger or a new touch has no path from the stored position; joining the two would
    // cross points nobody swiped over.
    if (_hasPrevious && _previousFinger == touch.fingerId &&
        touch.phase != engine::TouchPhase::Began) {
        _crossed.clear();
        StrokeInput::Crossed(targets, _previous, world, _crossed);
        for (int point : _crossed) out.push_back({point, Ask::Kind::Crossed});
    }
    const int under = StrokeInput::Under(targets, world);
    if (under >= 0) {
        out.push_back({under, moving ? Ask::Kind::UnderMoving : Ask::Kind::UnderStill});
    } else if (moving) {
        _refused = -1;
    }
    _hasPrevious = true;
    _previousFinger = touch.fingerId;
    _previous = world;
}

void BoardTouch::Lift() {
    _dragging = false;
    _hasPrevious = false;
}

bool BoardTouch::Refused(int point) {
    const bool first = point != _refused;
    _refused = point;
    return first;
}
