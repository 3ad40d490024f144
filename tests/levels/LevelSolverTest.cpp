#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/LevelSolver.h"

namespace {
using Segments = std::vector<LevelSolver::Segment>;

// The path must be one stroke over the figure: every step a segment, every segment once.
void ExpectStrokeCovers(const std::vector<int>& path, const Segments& segments) {
    ASSERT_EQ(path.size(), segments.size() + 1);
    std::multiset<std::pair<int, int>> left;
    for (auto [a, b] : segments) left.insert(std::minmax(a, b));
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const auto it = left.find(std::minmax(path[k], path[k + 1]));
        ASSERT_NE(it, left.end()) << "step " << k << " is not an undrawn segment";
        left.erase(it);
    }
}

const Segments kTriangle = {{0, 1}, {1, 2}, {2, 0}};
const Segments kSquareWithDiagonal = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}};
// House with both diagonals of the square and the roof: two odd points at the bottom.
const Segments kEnvelope = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 2}, {2, 0}, {0, 3}, {3, 1}};
}  // namespace

TEST(LevelSolverTest, FindsAStrokeAndItsStartPoints) {
    struct Case {
        const char* name;
        int points;
        Segments segments;
        std::vector<int> starts;
    };
    const std::vector<Case> cases = {
        {"triangle", 3, kTriangle, {0, 1, 2}},
        {"square with a diagonal", 4, kSquareWithDiagonal, {0, 2}},
        {"envelope", 5, kEnvelope, {0, 1}},
        {"single segment", 2, {{0, 1}}, {0, 1}},
    };
    for (const Case& c : cases) {
        const LevelSolver solver(c.points, c.segments);
        const LevelSolver::Result result = solver.Solve();
        ASSERT_TRUE(result.solvable) << c.name << ": " << result.reason;
        ExpectStrokeCovers(result.path, c.segments);
        EXPECT_EQ(solver.StartPoints(), c.starts) << c.name;
        EXPECT_NE(std::find(c.starts.begin(), c.starts.end(), result.path.front()), c.starts.end());
    }
}

TEST(LevelSolverTest, RefusesFiguresWithoutAStroke) {
    struct Case {
        const char* name;
        int points;
        Segments segments;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"square with both diagonals",
         4,
         {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}},
         "4 points have an odd number of segments"},
        {"two separate triangles",
         6,
         {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}},
         "2 separate pieces"},
        {"a lone extra point", 4, kTriangle, "2 separate pieces"},
        {"no segments", 2, {}, "no segments"},
    };
    for (const Case& c : cases) {
        const LevelSolver::Result result = LevelSolver(c.points, c.segments).Solve();
        EXPECT_FALSE(result.solvable) << c.name;
        EXPECT_TRUE(result.path.empty()) << c.name;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos)
            << c.name << ": " << result.reason;
    }
}

TEST(LevelSolverTest, CountsStrokesAndStopsAtTheBudget) {
    // From each of the three corners, two directions.
    EXPECT_EQ(LevelSolver(3, kTriangle).CountSolutions(1000).count, 6u);
    // Six strokes from each end of the diagonal.
    const auto square = LevelSolver(4, kSquareWithDiagonal).CountSolutions(1000);
    EXPECT_EQ(square.count, 12u);
    EXPECT_TRUE(square.exact);
    EXPECT_FALSE(LevelSolver(5, kEnvelope).CountSolutions(5).exact);
    EXPECT_EQ(
        LevelSolver(4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}}).CountSolutions(1000).count,
        0u);
}

TEST(LevelSolverTest, GreedyPlayersFailOnlyWhereDeadEndsExist) {
    EXPECT_DOUBLE_EQ(LevelSolver(3, kTriangle).GreedySuccessRate(200, 1), 1.0);
    // A triangle with a tail: starting at the corner, heading down the tail first strands the
    // triangle, so some greedy attempts fail and some finish.
    const Segments tailed = {{0, 1}, {1, 2}, {2, 0}, {0, 3}};
    const double rate = LevelSolver(4, tailed).GreedySuccessRate(400, 1);
    EXPECT_GT(rate, 0.0);
    EXPECT_LT(rate, 1.0);
    EXPECT_DOUBLE_EQ(LevelSolver(4, tailed).GreedySuccessRate(400, 1), rate);  // reproducible
}

TEST(LevelSolverTest, CountsCrossingsWithoutASharedPoint) {
    // The square's diagonals cross in the middle where there is no point.
    const std::vector<Vector2Int> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    EXPECT_EQ(LevelSolver(4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}}).Crossings(square),
              1);
    EXPECT_EQ(LevelSolver(4, kSquareWithDiagonal).Crossings(square), 0);
}
