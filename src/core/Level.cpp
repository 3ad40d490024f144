/*
 * Keeps a level's lists as optionals, so a list that is absent stays distinct from one that is
 * empty, while a reader of either gets an empty vector.
 */
#include "core/Level.h"

#include <utility>

namespace {
const std::vector<Vector2Int> kNoPoints;
const std::vector<std::int32_t> kNoLine;
}  // namespace

Level::Level(std::int32_t levelNo, std::string pieceIcon, std::vector<Vector2Int> points,
             std::vector<std::int32_t> lines)
    : _levelNo(levelNo),
      _pieceIcon(std::move(pieceIcon)),
      _points(std::move(points)),
      _lines(std::move(lines)) {}

Level::Level(const ILevel& other)
    : _levelNo(other.LevelNo()), _name(other.Name()), _pieceIcon(other.PieceIcon()) {
    // Points() on a Level is empty for an absent list too, so asking first keeps absent from
    // becoming empty.
    if (other.HasPointList()) _points = other.Points();
    if (other.HasLineList()) _lines = other.Line();
}

const std::vector<Vector2Int>& Level::Points() const {
    return _points ? *_points : kNoPoints;
}

const std::vector<std::int32_t>& Level::Line() const {
    return _lines ? *_lines : kNoLine;
}
