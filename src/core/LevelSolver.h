#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/ILevel.h"
#include "core/Vector2Int.h"

// Decides whether a figure (points and undirected segments) can be drawn in one stroke, finds
// such a stroke, and measures how hard finding one is.
class LevelSolver final {
  public:
    using Segment = std::pair<int, int>;

    struct Result {
        bool solvable = false;
        std::string reason;     // why not, when not solvable
        std::vector<int> path;  // point indices in drawing order, when solvable
    };

    struct SolutionCount {
        std::uint64_t count = 0;  // complete strokes found (each direction and start counts)
        bool exact = true;        // false when the search budget ran out first
    };

    LevelSolver(int pointCount, std::vector<Segment> segments);
    // The figure a level's path draws: every pair of consecutive entries is a segment.
    static LevelSolver FromLevel(const ILevel& level);

    int PointCount() const { return _pointCount; }
    const std::vector<Segment>& Segments() const { return _segments; }
    int Degree(int point) const { return static_cast<int>(_adjacent[point].size()); }
    int OddPointCount() const;

    // One stroke exists when every point is joined into a single piece and 0 or 2 points have
    // an odd number of segments. The path is found with Hierholzer's algorithm.
    Result Solve() const;

    // The points a stroke may start from: both odd points, or every point when none is odd.
    std::vector<int> StartPoints() const;

    // Counts complete strokes by exhaustive search, visiting at most `budget` partial strokes.
    SolutionCount CountSolutions(std::uint64_t budget) const;

    // Share of players who finish when, from a correct start point, they always take a random
    // segment not drawn yet; 1 - rate is how often a greedy attempt runs into a dead end.
    double GreedySuccessRate(int trials, std::uint64_t seed) const;

    // Pairs of segments that cross without a shared point.
    int Crossings(const std::vector<Vector2Int>& points) const;

  private:
    int Pieces() const;

    int _pointCount;
    std::vector<Segment> _segments;
    // For each point: (neighbour, segment index).
    std::vector<std::vector<std::pair<int, int>>> _adjacent;
};
