#pragma once
// The keyboard's way onto the board, for a player without a pointer: a ring on one point of the
// figure. The arrow keys (a gamepad's D-pad) move it along the figure's segments to the
// neighbouring point that lies most nearly in that direction (an arrow with a crossing one held,
// or Home, PageUp, End, PageDown, point between them, for diagonal segments; Shift with a key
// takes the next neighbour that way, and again the one after); Enter (A) starts the
// stroke at the ring, or draws from the stroke's end to it, through the same rule as a finger
// reaching it.
//
// It takes the keys only while the board can be reached (no popup or panel over it) and the
// focus ring is not on a button; the ring appears with the first key and follows the stroke's
// end when a finger draws.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class KeyboardFocus;
class SpriteRenderer;
}  // namespace engine

class GameBoard;

namespace Korvo::Strakka {

class BoardCursor final : public engine::Component {
  public:
    // Drawn above the pieces, under the hint's hand.
    static constexpr int CURSOR_ORDER = 35;

    void Wire(GameBoard* board, engine::KeyboardFocus* focus);
    // The point the ring is on; -1 before the first key.
    int point() const { return point_; }
    // Whether the board can be reached: laid out, unsolved, no popup or panel over it.
    bool Reachable() const;
    // Whether the keys go to the board now: reachable, and the focus ring not on a button.
    bool Active() const;

  protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    // The way the keys pressed this frame point (unit length), or zero.
    static engine::Vector2 KeyDirection();
    // The neighbours of `point` along a segment within about 67 degrees of `direction`, the
    // best aligned first.
    std::vector<int> Neighbours(int point, engine::Vector2 direction) const;
    // Moves the ring that way: to the best neighbour, or with `next` (Shift) to the next one.
    void Step(engine::Vector2 direction, bool next);
    engine::Vector2 WorldOf(int point) const;

    engine::Ref<GameBoard> board_;
    engine::Ref<engine::KeyboardFocus> focus_;
    engine::Ref<engine::SpriteRenderer> ring_;
    int point_ = -1;
    // The last Shift step, which a repeated one continues from.
    int origin_ = -1;
    int lastTarget_ = -1;
    int rank_ = 0;
    engine::Vector2 lastWay_;
    bool lastNext_ = false;
};

}  // namespace Korvo::Strakka
