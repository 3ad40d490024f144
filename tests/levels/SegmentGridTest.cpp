#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "core/Level.h"
#include "core/LevelValidator.h"
#include "core/SegmentGrid.h"

namespace {
using Segment = SegmentGrid::Segment;

// Whether the closed segments share at least one point (touch, cross or overlap).
bool Meet(const Segment& s, const Segment& t) {
    const auto [a, b] = s;
    const auto [c, d] = t;
    const long long d1 = LevelValidator::Cross(a, b, c), d2 = LevelValidator::Cross(a, b, d);
    const long long d3 = LevelValidator::Cross(c, d, a), d4 = LevelValidator::Cross(c, d, b);
    const auto onSegment = [](Vector2Int p, Vector2Int q, Vector2Int r) {
        return LevelValidator::Cross(p, q, r) == 0 && std::min(p.x, q.x) <= r.x &&
               r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return onSegment(a, b, c) || onSegment(a, b, d) || onSegment(c, d, a) || onSegment(c, d, b);
}

// Random figures, small and large, short and long segments, many of them on shared lines.
std::vector<Segment> RandomSegments(std::mt19937& random, int count, int half) {
    std::uniform_int_distribution<int> coordinate(-half, half);
    std::uniform_int_distribution<int> shortStep(-2, 2);
    std::vector<Segment> segments;
    while (static_cast<int>(segments.size()) < count) {
        const Vector2Int a{coordinate(random), coordinate(random)};
        Vector2Int b = random() % 3 == 0
                           ? Vector2Int{coordinate(random), coordinate(random)}
                           : Vector2Int{std::clamp(a.x + shortStep(random), -half, half),
                                        std::clamp(a.y + shortStep(random), -half, half)};
        if (random() % 5 == 0) b = {a.x, coordinate(random)};  // on a column
        if (a == b) continue;
        segments.emplace_back(a, b);
    }
    return segments;
}

TEST(SegmentGridTest, VisitsEveryMeetingPairOnceAndEveryPointOnASegment) {
    std::mt19937 random(7);
    for (const auto& [count, half] :
         std::vector<std::pair<int, int>>{{10, 3}, {60, 4}, {200, 10}, {400, 30}, {300, 2}}) {
        const std::vector<Segment> segments = RandomSegments(random, count, half);
        std::vector<Vector2Int> points;
        for (int i = 0; i < 150; ++i) points.push_back(RandomSegments(random, 1, half)[0].first);
        const SegmentGrid grid(segments, points);
        std::set<std::pair<std::uint32_t, std::uint32_t>> visited;
        grid.ForEachNearPair([&](std::uint32_t s, std::uint32_t t) {
            EXPECT_LT(s, t);
            EXPECT_TRUE(visited.emplace(s, t).second) << "pair " << s << "," << t << " twice";
        });
        int meeting = 0;
        for (std::uint32_t s = 0; s < segments.size(); ++s) {
            for (std::uint32_t t = s + 1; t < segments.size(); ++t) {
                if (!Meet(segments[s], segments[t])) continue;
                ++meeting;
                EXPECT_TRUE(visited.count({s, t})) << count << " segments: " << s << "," << t;
            }
        }
        EXPECT_GT(meeting, 0);
        if (count > 100) {
            EXPECT_GT(grid.cellCount(), 1);
            EXPECT_LT(visited.size(), segments.size() * (segments.size() - 1) / 2)
                << "a large figure is split into cells";
        }
        std::vector<std::uint32_t> seen(points.size(), SegmentGrid::kNone);
        for (std::uint32_t s = 0; s < segments.size(); ++s) {
            std::set<std::uint32_t> near;
            grid.ForEachPointNear(s, seen,
                                  [&](std::uint32_t p) { EXPECT_TRUE(near.insert(p).second); });
            for (std::uint32_t p = 0; p < points.size(); ++p) {
                if (Meet(segments[s], {points[p], points[p]}) ||
                    LevelValidator::StrictlyInside(segments[s].first, segments[s].second,
                                                   points[p])) {
                    EXPECT_TRUE(near.count(p)) << "point " << p << " on segment " << s;
                }
            }
        }
    }
}

// A large figure with faults spread over it is reported as the pair loops reported it: in
// segment order, each fault once.
TEST(SegmentGridTest, ValidatorReportsTheFaultsOfALargeFigure) {
    // A comb on a 41x41 board: 41 teeth from y = -20 to 20, walked as one zigzag (point 2i at
    // the foot of tooth i, 2i + 1 at its top). Then a long diagonal to (-10,0) on tooth 10, a
    // stretch up that tooth again, and a loose point on tooth 25.
    std::vector<Vector2Int> points;
    std::vector<int> line;
    for (int i = 0; i < 41; ++i) {
        points.push_back({i - 20, -20});
        points.push_back({i - 20, 20});
        line.push_back(i % 2 == 0 ? 2 * i : 2 * i + 1);
        line.push_back(i % 2 == 0 ? 2 * i + 1 : 2 * i);
    }
    points.push_back({-10, 0});  // 82
    points.push_back({-10, 5});  // 83
    points.push_back({5, 3});    // 84
    line.push_back(82);
    line.push_back(83);
    const Level level(1, "dot", points, line);
    EXPECT_EQ(LevelValidator(41).Check(level),
              (std::vector<std::string>{
                  "segments 20-21 and 82-83 overlap along a line",
                  "segment 50-51 passes through point 84 (5,3)",
                  "point 84 (5,3) is not on any segment (the figure is not connected)",
              }));
}

}  // namespace
