// The stroke rules and the hint plan on their own: point indices in, verdicts out, no scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/HintPlan.h"
#include "core/Level.h"
#include "core/LevelSerializer.h"
#include "core/LevelSolver.h"
#include "core/Stroke.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace {

using Ints = std::vector<int>;
using Move = Stroke::Move;

// The puzzle tests' figures. In the square, points 0 and 2 are the odd ones, so every stroke
// starts at one of them; the bowtie has no odd point.
using puzzle_test::Bowtie;
using puzzle_test::Snake;
using puzzle_test::Square;

// Plays the points in order; every move must be accepted, and only the last one completes.
::testing::AssertionResult Plays(const Level& level, const Ints& points) {
    Stroke stroke(level);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Move m = stroke.TryMove(points[i]);
        const bool last = i + 1 == points.size();
        const Move expected = i == 0 ? Move::Started : last ? Move::Completed : Move::Connected;
        if (m != expected) {
            return ::testing::AssertionFailure()
                   << "move " << i << " to point " << points[i] << " gave " << static_cast<int>(m)
                   << ", expected " << static_cast<int>(expected);
        }
    }
    if (!stroke.IsComplete()) return ::testing::AssertionFailure() << "not complete";
    if (stroke.Points() != points) return ::testing::AssertionFailure() << "points differ";
    return ::testing::AssertionSuccess();
}

Ints Reversed(Ints v) {
    std::reverse(v.begin(), v.end());
    return v;
}

TEST(StrokeCoreTest, EveryValidStrokeCompletesTheLevel) {
    struct Case {
        const char* name;
        Level level;
        Ints points;
    };
    const Case cases[] = {
        {"the solution path", Square(), {0, 1, 2, 3, 0, 2}},
        {"another order", Square(), {0, 3, 2, 1, 0, 2}},
        {"the diagonal first", Square(), {0, 2, 1, 0, 3, 2}},
        {"the path backwards", Square(), {2, 0, 3, 2, 1, 0}},
        {"from the other odd point", Square(), {2, 1, 0, 3, 2, 0}},
        {"from the other odd point, diagonal first", Square(), {2, 0, 1, 2, 3, 0}},
        {"crossing: the path", Bowtie(), {0, 1, 2, 0, 3, 4, 0}},
        {"crossing: right triangle first", Bowtie(), {0, 3, 4, 0, 1, 2, 0}},
        {"crossing: backwards", Bowtie(), {0, 4, 3, 0, 2, 1, 0}},
        {"crossing: from an outer point", Bowtie(), {1, 2, 0, 3, 4, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Plays(c.level, c.points)) << c.name;
}

TEST(StrokeCoreTest, OneWrongMoveOfEachKindIsRefusedAndChangesNothing) {
    struct Case {
        const char* name;
        Level level;
        Ints before;
        int to;
        Move refused;
    };
    const Case cases[] = {
        {"two points the figure does not join", Square(), {0, 1}, 3, Move::NotASegment},
        {"staying on the end point", Square(), {0, 1}, 1, Move::NotASegment},
        {"back along the segment just drawn", Square(), {0, 1}, 0, Move::AlreadyDrawn},
        {"back along the last segment at the crossing",
         Bowtie(),
         {0, 1, 2, 0},
         2,
         Move::AlreadyDrawn},
        {"an older segment at the crossing", Bowtie(), {0, 1, 2, 0}, 1, Move::AlreadyDrawn},
        {"any move after the last segment", Square(), {0, 1, 2, 3, 0, 2}, 1, Move::AlreadyDrawn},
        {"a negative index", Square(), {0, 1}, -1, Move::NotAPoint},
        {"an index past the points", Square(), {0, 1}, 4, Move::NotAPoint},
        {"no point to start from", Square(), {}, 7, Move::NotAPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stroke stroke(c.level);
        for (int p : c.before) ASSERT_TRUE(Stroke::Accepted(stroke.TryMove(p)));
        if (!c.before.empty()) {
            EXPECT_FALSE(stroke.CanMove(c.to));
        }
        EXPECT_EQ(stroke.TryMove(c.to), c.refused);
        EXPECT_EQ(stroke.Points(), c.before);
    }
}

TEST(StrokeCoreTest, UndoTakesTheLastPointAndALoneStart) {
    struct Case {
        Ints before;
        bool undone;
        Ints after;
    };
    for (const Case& c : {Case{{0, 1, 2}, true, {0, 1}}, Case{{0, 1}, true, {}},
                          Case{{0}, false, {0}}, Case{{}, false, {}}}) {
        Stroke stroke(Square());
        for (int p : c.before) stroke.TryMove(p);
        EXPECT_EQ(stroke.Undo(), c.undone) << c.before.size();
        EXPECT_EQ(stroke.Points(), c.after) << c.before.size();
    }
    // Undoing the completing move makes the stroke incomplete and the move possible again.
    Stroke stroke(Square());
    for (int p : {0, 1, 2, 3, 0, 2}) stroke.TryMove(p);
    ASSERT_TRUE(stroke.Undo());
    EXPECT_FALSE(stroke.IsComplete());
    EXPECT_EQ(stroke.TryMove(2), Move::Completed);
}

TEST(StrokeCoreTest, PointsAreTheirCoordinatesAndUnplacedPointsAreNone) {
    // Point 3 sits where point 0 does: it is the same point (one piece on the board).
    const Level twin(7, "dot", {{0, 0}, {2, 0}, {2, 2}, {0, 0}}, {0, 1, 2, 3});
    Stroke stroke(twin);
    EXPECT_EQ(stroke.PointId(3), 0);
    EXPECT_EQ(stroke.TryMove(3), Move::Started);
    EXPECT_EQ(stroke.Points(), (Ints{0}));
    EXPECT_EQ(stroke.TryMove(2), Move::Connected);  // 2-3 is 2-0

    // A point the board cannot place cannot be reached, and its segments do not exist.
    const Level off(8, "dot", {{0, 0}, {9, 9}, {2, 0}}, {0, 1, 2, 0});
    Stroke limited(off, [](Vector2Int p) { return p.x <= 3 && p.y <= 3; });
    EXPECT_EQ(limited.TryMove(1), Move::NotAPoint);
    EXPECT_EQ(limited.TryMove(0), Move::Started);
    EXPECT_EQ(limited.TryMove(1), Move::NotAPoint);
    EXPECT_EQ(limited.TryMove(2), Move::Connected);  // 2-0 is still a segment of the path
    EXPECT_EQ(limited.PointOfEntry(1), -1);

    // A level without a path is never complete.
    Stroke empty(Level{});
    EXPECT_FALSE(empty.IsComplete());
    EXPECT_EQ(empty.TryMove(0), Move::NotAPoint);
}

// A stroke through every segment from `start`, taking the segments in a shuffled order:
// Hierholzer's walk over shuffled neighbour lists, so each seed finds another way through the
// figure.
Ints ShuffledStroke(const LevelSolver& figure, int start, std::mt19937& rng) {
    std::vector<std::vector<std::pair<int, int>>> next(figure.PointCount());
    const auto& segments = figure.Segments();
    for (int s = 0; s < static_cast<int>(segments.size()); ++s) {
        next[segments[s].first].push_back({segments[s].second, s});
        next[segments[s].second].push_back({segments[s].first, s});
    }
    for (auto& list : next) std::shuffle(list.begin(), list.end(), rng);
    std::vector<bool> used(segments.size(), false);
    std::vector<std::size_t> at(next.size(), 0);
    Ints stack{start}, path;
    while (!stack.empty()) {
        const int v = stack.back();
        while (at[v] < next[v].size() && used[next[v][at[v]].second]) ++at[v];
        if (at[v] == next[v].size()) {
            path.push_back(v);
            stack.pop_back();
        } else {
            used[next[v][at[v]].second] = true;
            stack.push_back(next[v][at[v]].first);
        }
    }
    return Reversed(path);
}

// Every shipped level is solved by its own path in both directions and by strokes that take
// the segments in other orders, from each point a stroke can start at: the rules accept every
// way through a figure, not just the authored one.
TEST(StrokeCoreTest, EveryShippedLevelIsSolvedByAnyOfItsStrokes) {
    const char* sourceDir = std::getenv("STRAKKA_SOURCE_DIR");
    const std::filesystem::path source =
        sourceDir ? std::filesystem::path(sourceDir)
                  : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    int played = 0, otherOrders = 0;
    for (const char* file : {"Normal.json", "Special.json"}) {
        std::string text, error;
        ASSERT_TRUE(LevelSerializer::ReadFile((source / "assets" / file).string(), text, error))
            << error;
        const auto series = LevelSerializer().ParseSeriesText(text, file);
        ASSERT_TRUE(series.errors.empty()) << series.errors.front();
        for (const Level& level : series.levels.levels()) {
            const Ints path(level.Line().begin(), level.Line().end());
            const LevelSolver figure = LevelSolver::FromLevel(level);
            std::vector<Ints> strokes{path, Reversed(path)};
            std::mt19937 rng(static_cast<unsigned>(level.LevelNo()));
            for (int start : figure.StartPoints())
                strokes.push_back(ShuffledStroke(figure, start, rng));
            for (const Ints& stroke : strokes) {
                ASSERT_TRUE(Plays(level, stroke)) << file << " level " << level.LevelNo();
                if (stroke != path && stroke != Reversed(path)) ++otherOrders;
            }
            ++played;
        }
    }
    EXPECT_EQ(played, 360);
    // The sweep means something only if most shuffled strokes are other ways through.
    EXPECT_GT(otherOrders, 360);
}

// ---- The hint plan -------------------------------------------------------------------------

using Change = HintPlan::StepRecord::StrokeChange;

TEST(HintPlanTest, TheFirstHintRevealsFiveEntriesAndRecordsThem) {
    Stroke stroke(Snake());
    HintPlan plan;
    const HintPlan::StepRecord r = plan.Step(stroke);
    EXPECT_EQ(r.stroke, Change::Kept);
    EXPECT_EQ(r.revealed, (Ints{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.recorded, (Ints{0, 1, 2, 3, 4}));
    EXPECT_TRUE(r.drawn.empty());
    EXPECT_EQ(plan.HintEntries(), (Ints{0, 1, 2, 3, 4}));
    EXPECT_EQ(plan.HandEntries(), (Ints{0, 1, 2, 3, 4}));
    EXPECT_EQ(plan.HintIndex(), 0);
    EXPECT_TRUE(stroke.Empty());
}

TEST(HintPlanTest, TheNextHintKeepsAStrokeOnTheHintedPathAndReplacesAnyOther) {
    struct Case {
        const char* name;
        Ints drawn;  // the player's stroke after the first hint
        bool replaced;
    };
    const Case cases[] = {
        {"exactly the hinted stretch", {0, 1, 2, 3, 4}, false},
        {"one correct segment further", {0, 1, 2, 3, 4, 5}, true},
        {"the stretch drawn backwards", {4, 3, 2, 1, 0}, true},
        {"a shorter start", {0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stroke stroke(Snake());
        HintPlan plan;
        plan.Step(stroke);
        for (int p : c.drawn) ASSERT_TRUE(Stroke::Accepted(stroke.TryMove(p)));
        const HintPlan::StepRecord r = plan.Step(stroke);
        EXPECT_EQ(stroke.Points(), (Ints{0, 1, 2, 3, 4}));
        EXPECT_EQ(r.stroke, c.replaced ? Change::Replaced : Change::Kept);
        EXPECT_TRUE(r.drawn.empty());
        EXPECT_EQ(plan.HintIndex(), 1);
        EXPECT_EQ(plan.HintEntries(), (Ints{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        // The hand walks from the end of the last stretch.
        EXPECT_EQ(plan.HandEntries(), (Ints{4, 5, 6, 7, 8}));
    }
}

TEST(HintPlanTest, AskingTwiceWithoutDrawingDrawsTheStretch) {
    Stroke stroke(Snake());
    HintPlan plan;
    plan.Step(stroke);
    const HintPlan::StepRecord second = plan.Step(stroke);
    EXPECT_EQ(stroke.Points(), (Ints{0, 1, 2, 3, 4}));
    EXPECT_EQ(second.drawn, (Ints{0, 1, 2, 3, 4}));
    EXPECT_EQ(plan.HintIndex(), 1);
    // Entries 4..8 are revealed for the next stretch; 5..8 join the record.
    EXPECT_EQ(plan.HandEntries(), (Ints{4, 5, 6, 7, 8}));
    EXPECT_EQ(plan.HintEntries(), (Ints{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    // A stroke drawn without any hint shown is thrown away by the first hint.
    Stroke drawn(Snake());
    HintPlan fresh;
    for (int p : {0, 1, 2}) drawn.TryMove(p);
    EXPECT_EQ(fresh.Step(drawn).stroke, Change::Cleared);
    EXPECT_TRUE(drawn.Empty());
}

TEST(HintPlanTest, AShortPathIsFinishedByTheSecondHintAndThenNothingIsLeft) {
    const Level tiny(5, "dot", {{0, 0}, {2, 0}, {2, 2}}, {0, 1, 2});
    Stroke stroke(tiny);
    HintPlan plan;
    plan.Step(stroke);
    const HintPlan::StepRecord second = plan.Step(stroke);
    EXPECT_TRUE(stroke.IsComplete());
    EXPECT_EQ(plan.HintIndex(), 0);
    EXPECT_EQ(second.revealed.size(), 3u);  // nothing further revealed on a solved stroke
    EXPECT_TRUE(plan.Step(stroke).Empty());
    EXPECT_EQ(stroke.Points(), (Ints{0, 1, 2}));
}

}  // namespace
