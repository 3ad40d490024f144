/*
 * Treats a figure as a graph and works out whether one unbroken stroke can draw each segment
 * exactly once, and how hard such a stroke is to find. The constructor builds a neighbour list for
 * each point, which the graph walks share. Solve checks the conditions for such a stroke and then
 * builds one; CountSolutions and GreedySuccessRate call it first and give up early on a figure
 * that has none. Crossings looks at the geometry alone and needs the point positions passed in.
 */
#include "core/LevelSolver.h"

#include <algorithm>
#include <numeric>

#include "core/LevelValidator.h"
#include "core/Random.h"
#include "core/Vector2Int.h"

// Each segment is entered at both its ends as (other point, segment index), and the shared index
// lets a walk mark it used from either side. The points must lie in 0..pointCount-1, which is not
// checked here.
LevelSolver::LevelSolver(int pointCount, std::vector<Segment> segments)
    : _pointCount(pointCount), _segments(std::move(segments)), _adjacent(pointCount) {
    for (int s = 0; s < static_cast<int>(_segments.size()); ++s) {
        const auto [a, b] = _segments[s];
        _adjacent[a].emplace_back(b, s);
        _adjacent[b].emplace_back(a, s);
    }
}

LevelSolver LevelSolver::FromLevel(const ILevel& level) {
    const auto& line = level.Line();
    const int n = static_cast<int>(level.Points().size());
    std::vector<Segment> segments;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const int a = line[k];
        const int b = line[k + 1];
        if (a >= 0 && a < n && b >= 0 && b < n && a != b) segments.emplace_back(a, b);
    }
    return LevelSolver(n, std::move(segments));
}

int LevelSolver::OddPointCount() const {
    int odd = 0;
    for (int p = 0; p < _pointCount; ++p) odd += Degree(p) % 2;
    return odd;
}

// Flood fill from each point not yet reached. A point without segments counts as a piece of its
// own, so Solve refuses a figure that has an unused point.
int LevelSolver::Pieces() const {
    std::vector<int> piece(_pointCount, -1);
    int pieces = 0;
    for (int start = 0; start < _pointCount; ++start) {
        if (piece[start] >= 0) continue;
        std::vector<int> stack = {start};
        piece[start] = pieces;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            for (const auto& [q, s] : _adjacent[p]) {
                if (piece[q] < 0) {
                    // Marked when pushed and not when popped, so no point gets onto the stack
                    // twice.
                    piece[q] = pieces;
                    stack.push_back(q);
                }
            }
        }
        ++pieces;
    }
    return pieces;
}

LevelSolver::Result LevelSolver::Solve() const {
    Result result;
    // This has to come before StartPoints().front() below, as a figure without segments has no
    // start point and the list would be empty.
    if (_segments.empty()) {
        result.reason = "the figure has no segments";
        return result;
    }
    const int pieces = Pieces();
    if (pieces > 1) {
        result.reason = "the figure is in " + std::to_string(pieces) + " separate pieces";
        return result;
    }
    const int odd = OddPointCount();
    // A square with one diagonal has two points with three segments and can be drawn; with both
    // diagonals it has four such points and cannot.
    if (odd != 0 && odd != 2) {
        result.reason =
            std::to_string(odd) + " points have an odd number of segments (0 or 2 allowed)";
        return result;
    }
    // Hierholzer: walk until stuck, then back up and splice in the detours found on the way.
    const int start = StartPoints().front();
    std::vector<bool> used(_segments.size(), false);
    // For each point, how far its neighbour list has been used up. The position only moves
    // forward, so no entry is passed over twice.
    std::vector<std::size_t> next(_pointCount, 0);
    std::vector<int> stack = {start};
    while (!stack.empty()) {
        const int p = stack.back();
        auto& i = next[p];
        while (i < _adjacent[p].size() && used[_adjacent[p][i].second]) ++i;
        if (i == _adjacent[p].size()) {
            // A point is written when nothing is left to draw from it, so the path comes out end
            // first and is reversed below. It holds one point more than there are segments.
            result.path.push_back(p);
            stack.pop_back();
        } else {
            used[_adjacent[p][i].second] = true;
            stack.push_back(_adjacent[p][i].first);
        }
    }
    std::reverse(result.path.begin(), result.path.end());
    result.solvable = true;
    return result;
}

// With two odd points a stroke must start at one and end at the other. With none it is a closed
// loop and can start at any point that has a segment.
std::vector<int> LevelSolver::StartPoints() const {
    std::vector<int> odd;
    std::vector<int> all;
    for (int p = 0; p < _pointCount; ++p) {
        if (Degree(p) == 0) continue;
        all.push_back(p);
        if (Degree(p) % 2) odd.push_back(p);
    }
    return odd.empty() ? all : odd;
}

// Strokes are counted with their start and direction: a triangle has 3 starts and 2 ways round, so
// it counts 6.
LevelSolver::SolutionCount LevelSolver::CountSolutions(std::uint64_t budget) const {
    SolutionCount result;
    if (!Solve().solvable) return result;
    std::vector<bool> used(_segments.size(), false);
    std::uint64_t visited = 0;
    const std::size_t total = _segments.size();
    // Depth-first over partial strokes; the recursion depth is the segment count.
    auto search = [&](auto&& self, int p, std::size_t drawn) -> void {
        if (drawn == total) {
            ++result.count;
            return;
        }
        for (const auto& [q, s] : _adjacent[p]) {
            if (used[s]) continue;
            // The budget covers the steps of all starts together. Once it is spent, the count
            // holds only the strokes found so far and `exact` is false.
            if (++visited > budget) {
                result.exact = false;
                return;
            }
            used[s] = true;
            self(self, q, drawn + 1);
            used[s] = false;
            if (!result.exact) return;
        }
    };
    for (int start : StartPoints()) {
        search(search, start, 0);
        if (!result.exact) break;
    }
    return result;
}

// Plays random strokes that take any undrawn segment at each point, and returns the share that
// drew the whole figure.
double LevelSolver::GreedySuccessRate(int trials, std::uint64_t seed) const {
    if (trials <= 0 || !Solve().solvable) return 0.0;
    const std::vector<int> starts = StartPoints();
    Random random(seed);  // the same on every platform, so grades are reproducible
    std::vector<bool> used(_segments.size());
    std::vector<int> options;
    int finished = 0;
    for (int t = 0; t < trials; ++t) {
        std::fill(used.begin(), used.end(), false);
        // One draw picks the start and one more each segment, even when there is only one choice;
        // changing that would change the rates for a given seed.
        int p = starts[random.Next() % starts.size()];
        std::size_t drawn = 0;
        while (true) {
            options.clear();
            for (const auto& [q, s] : _adjacent[p]) {
                if (!used[s]) options.push_back(s);
            }
            // Nothing is left to draw from here, which means either a finished figure or a dead
            // end; the count of drawn segments tells which.
            if (options.empty()) break;
            const int s = options[random.Next() % options.size()];
            used[s] = true;
            ++drawn;
            p = _segments[s].first == p ? _segments[s].second : _segments[s].first;
        }
        if (drawn == _segments.size()) ++finished;
    }
    return static_cast<double>(finished) / trials;
}

int LevelSolver::Crossings(const std::vector<Vector2Int>& points) const {
    int crossings = 0;
    for (std::size_t s = 0; s < _segments.size(); ++s) {
        // Starting after `s` counts each pair once. Three segments that all cross one another give
        // 3.
        for (std::size_t t = s + 1; t < _segments.size(); ++t) {
            const auto [a, b] = _segments[s];
            const auto [c, d] = _segments[t];
            if (LevelValidator::ProperCrossing(points[a], points[b], points[c], points[d]))
                ++crossings;
        }
    }
    return crossings;
}
