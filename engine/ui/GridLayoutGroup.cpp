/*
 * Works out the column count, then places children row by row and returns the height they take.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

int GridLayoutGroup::ColumnsFor(float innerWidth) const {
    if (constraint_ == Constraint::FixedColumnCount) return constraintCount_;
    const float step = cellSize_.x + spacing_.x;
    // Columns need one gap fewer than their number, so one spacing is added to the width: 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3.
    if (step <= 0.f) return 1;
    // A small tolerance keeps an exact fit from losing a column to rounding.
    return std::max(1, static_cast<int>(std::floor((innerWidth + spacing_.x + 1e-3f) / step)));
}

float GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 inner) {
    if (children.empty()) return 0.f;
    const int n = static_cast<int>(children.size());
    // Capped at the child count so that a single short row is aligned by its real width.
    const int columns = std::min(ColumnsFor(inner.x), n);
    // Rounds up: 7 children in 3 columns take 3 rows.
    const int rows = (n + columns - 1) / columns;
    const float blockWidth = columns * cellSize_.x + (columns - 1) * spacing_.x;
    const int h = HorizontalPart(childAlignment());
    const float x0 = h == 0 ? 0.f : (h == 1 ? (inner.x - blockWidth) * 0.5f : inner.x - blockWidth);
    for (int i = 0; i < n; ++i) {
        const int row = i / columns, column = i % columns;
        Place(*children[static_cast<std::size_t>(i)], x0 + column * (cellSize_.x + spacing_.x),
              row * (cellSize_.y + spacing_.y), cellSize_);
    }
    return rows * cellSize_.y + (rows - 1) * spacing_.y;
}

}  // namespace engine
