#pragma once

#include <cstddef>
#include <vector>

#include "core/Stroke.h"

// Which stretch of the solution path a hint reveals, as path entries, without any drawing.
//
// The first hint reveals entries 0 to 4 (the start and four segments), every later one four more.
// The revealed path so far is recorded; when the player asks again, a stroke that is exactly
// that record stays and any other stroke is replaced by it. Asking twice without drawing in
// between draws the revealed stretch for the player and reveals the next one. The hand walks
// the entries of HandEntries().
//
// Step reports what happened, entry by entry and in order, to a listener: the board turns the
// reports into numbers on pieces, effects, sounds and lines.
class HintPlan final {
  public:
    static constexpr int HintsCountForIndex = 5;

    class Listener {
      public:
        virtual ~Listener() = default;
        // The player's stroke was thrown away (nothing had been revealed to compare it with).
        virtual void StrokeCleared() {}
        // The stroke went another way and is now the revealed path so far.
        virtual void StrokeReplaced() {}
        // Entry i is revealed: it shows the number i + 1 and is a stop of the hand.
        virtual void Revealed(int entry) { (void)entry; }
        // Entry i joined the recorded (hidden) hint path.
        virtual void Recorded(int entry) { (void)entry; }
        // Entry i's point was appended to the stroke for the player.
        virtual void Drawn(int entry) { (void)entry; }
    };

    // A fresh level: nothing revealed.
    void Reset();
    // One hint step over `stroke`. A complete stroke has nothing left to hint: nothing changes.
    void Step(Stroke& stroke, Listener& listener);
    // A completed level starts the count again.
    void OnCompleted() { _hintIndex = 0; }
    // The hand has finished with its stretch.
    void ClearHand() { _handEntries.clear(); }

    // How many hint steps this level has consumed.
    int HintIndex() const { return _hintIndex; }
    bool CanShowHintFurther(std::size_t pathSize) const {
        return static_cast<std::size_t>(_hintIndex * HintsCountForIndex) < pathSize;
    }
    // The revealed path so far, as entries and as the points a stroke names them by.
    const std::vector<int>& HintEntries() const { return _hintEntries; }
    const std::vector<int>& HintPoints() const { return _hintPoints; }
    // The stretch the hand walks.
    const std::vector<int>& HandEntries() const { return _handEntries; }

  private:
    void Record(const Stroke& stroke, int entry, Listener& listener);

    int _hintIndex = 0;
    std::vector<int> _hintEntries;
    std::vector<int> _hintPoints;
    std::vector<int> _handEntries;
};
