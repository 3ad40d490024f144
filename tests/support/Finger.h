#pragma once
// A player's finger on the board, in world units: it presses, moves in small steps of one frame
// each (as a real drag reaches the engine) and lifts where it is.
#include "engine/core/Vector2.h"
#include "tests/support/TestHarness.h"

namespace testing_support {

class Finger {
  public:
    explicit Finger(TestHarness& h) : h_(h) {}

    void Down(engine::Vector2 world);
    // Moves to `world` in steps of at most `step` world units, one frame each.
    void MoveTo(engine::Vector2 world, float step = 0.12f);
    void Up();
    engine::Vector2 position() const { return position_; }

  private:
    TestHarness& h_;
    engine::Vector2 position_;
};

}  // namespace testing_support
