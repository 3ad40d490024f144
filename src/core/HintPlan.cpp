#include "core/HintPlan.h"

#include <algorithm>

void HintPlan::Reset() {
    _hintIndex = 0;
    _hintEntries.clear();
    _hintPoints.clear();
    _handEntries.clear();
}

void HintPlan::Record(const Stroke& stroke, int entry, StepRecord& record) {
    _hintEntries.push_back(entry);
    _hintPoints.push_back(stroke.PointOfEntry(static_cast<std::size_t>(entry)));
    record.recorded.push_back(entry);
}

HintPlan::StepRecord HintPlan::Step(Stroke& stroke) {
    StepRecord record;
    if (stroke.IsComplete()) return record;
    const int total = static_cast<int>(stroke.PathSize());
    auto hasPoint = [&](int i) { return stroke.PointOfEntry(static_cast<std::size_t>(i)) >= 0; };

    // With no stretch waiting for the hand, this step only reveals; otherwise the revealed
    // stretch was not drawn and this step draws it.
    bool revealOnly = _handEntries.empty();
    if (!stroke.Empty() && _hintEntries.empty()) {
        stroke.Clear();
        record.stroke = StepRecord::StrokeChange::Cleared;
    } else if (!stroke.Empty()) {
        if (stroke.Points() != _hintPoints) {
            stroke.Assign(_hintPoints);
            record.stroke = StepRecord::StrokeChange::Replaced;
        }
        ++_hintIndex;
        // The hand goes on from where the previous stretch ended.
        if (!_handEntries.empty()) _handEntries.erase(_handEntries.begin(), _handEntries.end() - 1);
        revealOnly = true;
    }

    const int h = _hintIndex;
    const int start = 5 * h - std::max(h - 1, 0);
    // The bound follows the hint index: a completion on the way starts the count again.
    for (int i = start; i < 4 * _hintIndex + 5 && i < total; ++i) {
        if (!hasPoint(i)) continue;
        record.revealed.push_back(i);
        _handEntries.push_back(i);
        if (revealOnly) {
            Record(stroke, i, record);
        } else {
            stroke.Append(stroke.PointOfEntry(static_cast<std::size_t>(i)));
            if (stroke.IsComplete()) _hintIndex = 0;
            record.drawn.push_back(i);
        }
    }
    if (stroke.IsComplete()) {
        _hintIndex = 0;
        return record;
    }
    if (!revealOnly) {
        // The stretch was drawn for the player: reveal the next one.
        const int next = ++_hintIndex;
        _handEntries.clear();
        for (int b = 4 * next; b < total && b <= 4 * next + 4; ++b) {
            if (!hasPoint(b)) continue;
            record.revealed.push_back(b);
            _handEntries.push_back(b);
            if (b > 4 * next) Record(stroke, b, record);
        }
    }
    return record;
}
