#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "puzzle/StrokeInput.h"

// The first finger's drag over the board, frame by frame: which points it asks the stroke to
// move to, and whether a refused point was refused already since the finger arrived on it.
//
// A touch that begins or moves over the user interface is not the board's. A drag asks for the
// points it crossed since the previous frame, in crossing order, then for the point under the
// finger. A finger held still or lifted only draws on from the stroke's end; it starts nothing.
// A refused point shakes once per arrival: the finger resting on it does not shake it again.
class BoardTouch final {
  public:
    struct Ask {
        enum class Kind {
            Crossed,      // passed over on the way from the previous frame's point
            UnderMoving,  // under a finger that began or moved
            UnderStill,   // under a finger held still or lifted: only draws on, never starts
        };
        int point = -1;
        Kind kind = Kind::Crossed;
    };
    enum class Frame {
        Idle,    // no drag
        OverUI,  // a touch over the user interface: left to it
        Drag,    // the finger draws; the asks are filled
    };

    // Reads this frame's touch. `overUI` is asked only for a touch that begins or moves.
    Frame Read(const engine::Touch& touch, const std::function<bool()>& overUI);
    // The points the drag asks for this frame, appended to `out` (after Read returned Drag).
    void Asks(const engine::Touch& touch, engine::Vector2 world,
              std::span<const StrokeInput::Target> targets, std::vector<Ask>& out);
    // The finger is lifted: the drag is over.
    void Lift();

    bool Dragging() const { return _dragging; }

    // A refused move on `point` under the finger: true for the first refusal since the finger
    // arrived on it (the one that shakes).
    bool Refused(int point);
    // The finger is on a point that did not refuse, or on none.
    void Accepted() { _refused = -1; }
    // The board's points are gone.
    void ForgetPoints() { _refused = -1; }

  private:
    bool _dragging = false;
    // The finger's world point in the previous frame of this drag, for the crossing test.
    bool _hasPrevious = false;
    int _previousFinger = 0;
    engine::Vector2 _previous;
    // The point under the finger that last refused a move (shaken once until the finger leaves).
    int _refused = -1;
    std::vector<int> _crossed;
};
