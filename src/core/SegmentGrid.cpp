#include "core/SegmentGrid.h"

#include <algorithm>
#include <cmath>

namespace {
// Up to this many segments one cell is cheapest: every pair is tested, nothing is filed.
constexpr std::size_t kOneCellUpTo = 48;
// Cells per side at most, whatever the figure: bounds the memory a huge board can ask for.
constexpr int kMaxCellsPerSide = 1024;
// Ends and edges touching a cell's border are filed on both sides of it.
constexpr double kTouch = 1e-9;

// The cell holding a position in cell units, within 0..count-1.
int ToCell(double v, int count) {
    return static_cast<int>(std::clamp(std::floor(v), 0.0, static_cast<double>(count - 1)));
}

// Counts into starts (one more entry than `count`), then fills `items` in filing order.
template <class FileAll>
void Bucket(std::size_t count, std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& items,
            FileAll fileAll) {
    start.assign(count + 1, 0);
    fileAll([&](std::uint32_t bucket, std::uint32_t) { ++start[bucket + 1]; });
    for (std::size_t i = 1; i <= count; ++i) start[i] += start[i - 1];
    items.resize(start[count]);
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    fileAll([&](std::uint32_t bucket, std::uint32_t item) { items[next[bucket]++] = item; });
}
}  // namespace

SegmentGrid::SegmentGrid(const std::vector<Segment>& segments,
                         const std::vector<Vector2Int>& points) {
    const auto count = static_cast<std::uint32_t>(segments.size());
    if (segments.size() > kOneCellUpTo) {
        long long minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool first = true;
        const auto extend = [&](Vector2Int p) {
            minX = first ? p.x : std::min<long long>(minX, p.x);
            maxX = first ? p.x : std::max<long long>(maxX, p.x);
            minY = first ? p.y : std::min<long long>(minY, p.y);
            maxY = first ? p.y : std::max<long long>(maxY, p.y);
            first = false;
        };
        for (const auto& [a, b] : segments) {
            extend(a);
            extend(b);
        }
        for (Vector2Int p : points) extend(p);
        // About one segment a cell; lattice points sit at cell centres (the grid starts half a
        // unit before the figure), so a short segment touches few cells.
        const double width = static_cast<double>(maxX - minX) + 1.0;
        const double height = static_cast<double>(maxY - minY) + 1.0;
        const int wanted =
            std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(segments.size())))),
                       1, kMaxCellsPerSide);
        _cellSize = std::max(1.0, std::max(width, height) / wanted);
        _originX = static_cast<double>(minX) - 0.5;
        _originY = static_cast<double>(minY) - 0.5;
        _columns = std::clamp(static_cast<int>(width / _cellSize) + 1, 1, kMaxCellsPerSide + 1);
        _rows = std::clamp(static_cast<int>(height / _cellSize) + 1, 1, kMaxCellsPerSide + 1);
    }
    Bucket(count, _segmentStart, _segmentCells, [&](auto file) {
        for (std::uint32_t s = 0; s < count; ++s)
            Cells(segments[s], [&](std::uint32_t cell) { file(s, cell); });
    });
    const auto cells = static_cast<std::size_t>(cellCount());
    Bucket(cells, _cellStart, _cellSegments, [&](auto file) {
        for (std::uint32_t s = 0; s < count; ++s)
            for (std::uint32_t i = _segmentStart[s]; i < _segmentStart[s + 1]; ++i)
                file(_segmentCells[i], s);
    });
    Bucket(cells, _pointStart, _cellPoints, [&](auto file) {
        for (std::uint32_t p = 0; p < points.size(); ++p) file(CellOf(points[p]), p);
    });
}

std::uint32_t SegmentGrid::CellOf(Vector2Int p) const {
    const int cx = ToCell((p.x - _originX) / _cellSize, _columns);
    const int cy = ToCell((p.y - _originY) / _cellSize, _rows);
    return static_cast<std::uint32_t>(cy * _columns + cx);
}

template <class Each>
void SegmentGrid::Cells(const Segment& segment, Each each) const {
    if (_columns == 1 && _rows == 1) {
        each(0u);
        return;
    }
    // In cell units: column by column, the part of the segment over that column, and the rows
    // that part spans.
    const double x0 = (segment.first.x - _originX) / _cellSize;
    const double y0 = (segment.first.y - _originY) / _cellSize;
    const double x1 = (segment.second.x - _originX) / _cellSize;
    const double y1 = (segment.second.y - _originY) / _cellSize;
    const double lowX = std::min(x0, x1), highX = std::max(x0, x1);
    const int firstColumn = ToCell(lowX - kTouch, _columns);
    const int lastColumn = ToCell(highX + kTouch, _columns);
    for (int cx = firstColumn; cx <= lastColumn; ++cx) {
        double ya = y0, yb = y1;
        if (highX > lowX) {
            const double from = std::clamp(static_cast<double>(cx), lowX, highX);
            const double to = std::clamp(static_cast<double>(cx + 1), lowX, highX);
            ya = y0 + (y1 - y0) * (from - x0) / (x1 - x0);
            yb = y0 + (y1 - y0) * (to - x0) / (x1 - x0);
        }
        const int firstRow = ToCell(std::min(ya, yb) - kTouch, _rows);
        const int lastRow = ToCell(std::max(ya, yb) + kTouch, _rows);
        for (int cy = firstRow; cy <= lastRow; ++cy)
            each(static_cast<std::uint32_t>(cy * _columns + cx));
    }
}
