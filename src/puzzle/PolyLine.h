#pragma once

#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/SpriteRenderer.h"

// A chain of straight segments through a list of points, each segment one stretched sprite.
// Segments are reused between writes: only the difference in count is created or destroyed.
// A segment object may carry two children named "CapStart" and "CapEnd" (discs that round the
// joints); they are kept on the segment's two end points.
class PolyLine final : public engine::Component {
  public:
    // Wiring of the line template.
    void SetSegmentTemplate(engine::Prefab segment, float height);
    float CapDistance() const { return _capDistance; }
    void SetCapDistance(float distance) { _capDistance = distance; }
    float SegmentHeight() const { return _segmentHeight; }
    // A line of another width than its template's: segments and the discs of their joints.
    void SetWidth(float width);

    // The colour of segments created from now on (existing ones keep theirs).
    engine::Color Color() const { return _color; }
    void SetColor(engine::Color value) { _color = value; }
    // Gives every existing segment the current colour as well.
    void Repaint();
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int value);

    const std::vector<engine::Vector2>& Points() const { return _points; }
    void SetPoints(std::span<const engine::Vector2> points);

    // The segments, in order (for drawing checks and tests).
    const std::vector<engine::Ref<engine::SpriteRenderer>>& Segments() const { return _lines; }
    // How many segment objects this line has created in its life (reuse shows as no change).
    int CreatedSegments() const { return _created; }

  private:
    struct Caps {
        engine::Ref<engine::SpriteRenderer> start;
        engine::Ref<engine::SpriteRenderer> end;
    };
    void AddSegment();
    void RemoveLastSegment();
    void Paint(std::size_t index, engine::Color color, int order);

    engine::Prefab _line;
    float _segmentHeight = 0.1f;
    float _capDistance = 0.f;
    // The joints' disc size when the width was set (0: as the template made them).
    float _capSize = 0.f;
    engine::Color _color;
    int _sortingOrder = 0;
    std::vector<engine::Ref<engine::SpriteRenderer>> _lines;
    std::vector<Caps> _caps;
    std::vector<engine::Vector2> _points;
    int _created = 0;
};
