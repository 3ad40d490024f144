#pragma once
// The finger of the board benchmarks: it presses on the solution's first point, draws the first
// half of the path one point a frame, then keeps circling the board so every frame has work.
// `Rig` offers Push(type, world point) and Step().
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "puzzle/GameBoard.h"
#include "puzzle/Piece.h"

template <class Rig>
class DrawingFinger {
  public:
    DrawingFinger(Rig& rig, GameBoard& board)
        : rig_(rig), centre_(board.transform().position().xy()) {
        rig_.Push(engine::RawInputEvent::Type::TouchDown,
                  board.PieceOfEntry(0)->transform().position());
        rig_.Step();
        const int half = static_cast<int>(board.Level().Line().size() / 2);
        for (int i = 1; i <= half; ++i) {
            rig_.Push(engine::RawInputEvent::Type::TouchMove,
                      board.PieceOfEntry(i)->transform().position());
            rig_.Step();
        }
    }

    // Queues the next step of the circle (the frame itself is the caller's Step()).
    void Move() { rig_.Push(engine::RawInputEvent::Type::TouchMove, Next()); }

    // Circles for `frames` frames, so every buffer reaches its size before measuring.
    void WarmUp(int frames) {
        for (int i = 0; i < frames; ++i) {
            Move();
            rig_.Step();
        }
    }

  private:
    engine::Vector2 Next() {
        angle_ += 0.05f;
        return centre_ + engine::Vector2{2.6f * std::cos(angle_), 2.6f * std::sin(angle_)};
    }

    Rig& rig_;
    engine::Vector2 centre_;
    float angle_ = 0.f;
};
