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
// Step returns one record of what it did (the stroke thrown away or replaced, the entries
// revealed, recorded and drawn); the board draws the record as numbers on pieces, effects, sounds
// and lines.
class HintPlan final {
  public:
    static constexpr int HintsCountForIndex = 5;

    // What one hint step did.
    struct StepRecord {
        enum class StrokeChange {
            Kept,     // the stroke stayed as it was
            Cleared,  // thrown away (nothing had been revealed to compare it with)
            Replaced  // it went another way and is now the revealed path so far
        };
        StrokeChange stroke = StrokeChange::Kept;
        // Entries that now show their number (i + 1) and are stops of the hand, in order.
        std::vector<int> revealed;
        // Entries that joined the recorded (hidden) hint path, in order.
        std::vector<int> recorded;
        // Entries whose points were appended to the stroke for the player, in order.
        std::vector<int> drawn;

        bool Empty() const {
            return stroke == StrokeChange::Kept && revealed.empty() && recorded.empty() &&
                   drawn.empty();
        }
    };

    // A fresh level: nothing revealed.
    void Reset();
    // One hint step over `stroke`. A complete stroke has nothing left to hint: nothing changes
    // and the record is empty.
    StepRecord Step(Stroke& stroke);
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
    void Record(const Stroke& stroke, int entry, StepRecord& record);

    int _hintIndex = 0;
    std::vector<int> _hintEntries;
    std::vector<int> _hintPoints;
    std::vector<int> _handEntries;
};
