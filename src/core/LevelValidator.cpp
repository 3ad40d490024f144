/*
 * Judges a level in three ways: Check finds faults in the points and the line, CheckLayout finds
 * arrangements that read badly, and CheckDistinct finds figures repeated within a list. Check and
 * CheckLayout both replay the line through LineProblems, which asks LevelRules about each step
 * against the figure drawn so far. MeasureLayout and ShapeKey work instead on the distinct
 * segments of the line, brought to a normal form in which equal figures give equal lists. The
 * crossing and overlap tests stay in integers, so they need no tolerance. CheckLayout expects a
 * level that Check has already passed.
 */
#include "core/LevelValidator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <unordered_map>
#include <utility>

#include "core/FigureSoFar.h"
#include "core/LevelRules.h"
#include "core/SegmentGrid.h"

namespace {
Vector2Int Minus(Vector2Int a, Vector2Int b) {
    return {a.x - b.x, a.y - b.y};
}
// One factor of each product is widened first, so the multiplication itself runs in 64 bits and
// not in int.
long long Dot(Vector2Int a, Vector2Int b) {
    return static_cast<long long>(a.x) * b.x + static_cast<long long>(a.y) * b.y;
}
}  // namespace

const std::vector<std::string>& LevelValidator::KnownIcons() {
    static const std::vector<std::string> icons = {"dot",  "star", "heart", "diamond", "flower",
                                                   "moon", "sun",  "leaf",  "drop",    "bolt"};
    return icons;
}

bool LevelValidator::IsKnownIcon(const std::string& name) {
    const auto& icons = KnownIcons();
    return std::find(icons.begin(), icons.end(), name) != icons.end();
}

LevelValidator::LevelValidator(int rows) : _rows(rows) {}

bool LevelValidator::IsInside(Vector2Int p) const {
    // Integer division makes the range symmetric about 0: 7 rows give h = 3, so -3..3 is seven
    // cells. This matches the row count only when rows is odd.
    const int h = _rows / 2;
    return p.x >= -h && p.x <= h && p.y >= -h && p.y <= h;
}

// The sign tells on which side of the line o-a the point b lies, and 0 means all three are on one
// line. For o (0,0), a (2,0), b (1,1) the result is 2*1 - 0*1 = 2.
long long LevelValidator::Cross(Vector2Int o, Vector2Int a, Vector2Int b) {
    const Vector2Int u = Minus(a, o);
    const Vector2Int v = Minus(b, o);
    return static_cast<long long>(u.x) * v.y - static_cast<long long>(u.y) * v.x;
}

bool LevelValidator::StrictlyInside(Vector2Int a, Vector2Int b, Vector2Int p) {
    if (p == a || p == b || Cross(a, b, p) != 0) return false;
    // With p known to be on the line, its projection t places it: 0 is a and the squared length is
    // b. For (0,0)-(4,0) and p (1,0), t is 4 and the limit 16. If a equals b, both are 0 and the
    // answer is false.
    const long long t = Dot(Minus(p, a), Minus(b, a));
    return t > 0 && t < Dot(Minus(b, a), Minus(b, a));
}

bool LevelValidator::Overlap(Vector2Int a, Vector2Int b, Vector2Int c, Vector2Int d) {
    if (Cross(a, b, c) != 0 || Cross(a, b, d) != 0) return false;
    // Project onto the line's direction and compare the two intervals.
    const Vector2Int dir = Minus(b, a);
    // On this scale a sits at 0 and b at dot(dir, dir). For (0,0)-(2,0) and (1,0)-(3,0) the
    // intervals are 0..4 and 2..6, which share 2..4.
    long long c0 = Dot(Minus(c, a), dir);
    long long c1 = Dot(Minus(d, a), dir);
    if (c0 > c1) std::swap(c0, c1);
    const long long lo = std::max(0LL, c0);
    const long long hi = std::min(Dot(dir, dir), c1);
    // Strict, because segments that only touch end to end give hi == lo and share a single point.
    return hi > lo;
}

// Each segment's ends must fall strictly on opposite sides of the other's line. A shared end, an
// end resting on the other segment, or two segments on one line gives a zero and so false. Signs
// are compared, not multiplied, because a product of two cross values could overflow.
bool LevelValidator::ProperCrossing(Vector2Int a, Vector2Int b, Vector2Int c, Vector2Int d) {
    const long long d1 = Cross(a, b, c);
    const long long d2 = Cross(a, b, d);
    const long long d3 = Cross(c, d, a);
    const long long d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double LevelValidator::AngleDegrees(Vector2Int u, Vector2Int v) {
    const double cross = static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x;
    // Taking the absolute cross value makes the order of u and v irrelevant and keeps the result
    // in 0..180. Neither vector needs unit length: (1,0) and (1,1) give atan2(1, 1), which is 45
    // degrees.
    return std::atan2(std::abs(cross), static_cast<double>(Dot(u, v))) * 180.0 / std::numbers::pi;
}

std::string LevelValidator::Describe(int index, Vector2Int p) {
    return "point " + std::to_string(index) + " (" + std::to_string(p.x) + "," +
           std::to_string(p.y) + ")";
}

std::vector<std::string> LevelValidator::Check(const ILevel& level) const {
    std::vector<std::string> problems;
    const auto& points = level.Points();
    const auto& line = level.Line();
    const int n = static_cast<int>(points.size());

    if (!level.PieceIcon().empty() && !IsKnownIcon(level.PieceIcon())) {
        problems.push_back("pieceIcon \"" + level.PieceIcon() + "\" is not a sprite of the game");
    }
    if (points.empty()) {
        problems.push_back("has no points");
        return problems;
    }
    {
        // The points join one by one, each judged against those before it.
        FigureSoFar figure(_rows);
        LevelRules::Report report(true);
        for (int i = 0; i < n; ++i) {
            // Judge first, add second: otherwise the point would be compared with itself. It is
            // added whatever the verdict, so later points are still held against it.
            LevelRules::CheckPoint(figure, {i, points[i]}, LevelRules::Play, report);
            figure.AddPoint(points[i]);
        }
        for (std::string& message : LevelRules::Messages(report.TakeFaults()))
            problems.push_back(std::move(message));
    }
    // Point faults do not end the check before this, so a line that is too short is reported along
    // with them.
    if (line.size() < 2) {
        problems.push_back("line has " + std::to_string(line.size()) +
                           " entries; a figure needs at least one segment (2 entries)");
        return problems;
    }
    bool indicesValid = true;
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (line[k] < 0 || line[k] >= n) {
            problems.push_back("line[" + std::to_string(k) + "]: index " + std::to_string(line[k]) +
                               " out of range (" + std::to_string(n) + " points)");
            indicesValid = false;
        }
    }
    // Any problem so far ends the check, even an unknown icon, so segment faults appear only once
    // those are gone.
    if (!indicesValid || !problems.empty()) return problems;  // geometry below needs sound points

    std::vector<bool> onSegment;
    for (std::string& message : LineProblems(level, LevelRules::Play, &onSegment))
        problems.push_back(std::move(message));
    // When every step was accepted, the line is one unbroken path and its points are joined
    // already, so only a point without any segment can be apart from the figure.
    for (int p = 0; p < n; ++p) {
        if (!onSegment[p]) {
            problems.push_back(Describe(p, points[p]) +
                               " is not on any segment (the figure is not connected)");
        }
    }
    return problems;
}

namespace {
using Segment = std::pair<Vector2Int, Vector2Int>;

// The distinct segments of the path with valid indices, each with its ends in a fixed order.
std::vector<Segment> PathSegments(const ILevel& level) {
    const auto& points = level.Points();
    const auto& line = level.Line();
    const int n = static_cast<int>(points.size());
    std::set<std::pair<int, int>> seen;
    std::vector<Segment> segments;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const int a = line[k];
        const int b = line[k + 1];
        // Bad indices and steps from a point to itself are dropped, so this also works on a level
        // that has not passed Check.
        if (a < 0 || b < 0 || a >= n || b >= n || a == b) continue;
        // The ordered pair makes 2-5 and 5-2 the same key, so a segment drawn both ways counts
        // once. The stored ends keep the direction first drawn; Normalised orders them itself.
        if (!seen.insert(std::minmax(a, b)).second) continue;
        segments.push_back({points[a], points[b]});
    }
    return segments;
}

bool Less(Vector2Int a, Vector2Int b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
}

// The eight symmetries of the square grid, as maps of a point.
Vector2Int Transform(int which, Vector2Int p) {
    // Bit 0 mirrors x and the remaining bits count quarter turns, so 0 leaves the point alone. For
    // which = 5, (1,2) is mirrored to (-1,2), then turned twice: (-2,-1), (1,-2).
    Vector2Int q = (which & 1) ? Vector2Int{-p.x, p.y} : p;
    for (int turn = 0; turn < (which >> 1); ++turn) q = {-q.y, q.x};
    return q;
}

// The segments moved so that their box starts at (0,0), sorted: equal lists, equal figures.
std::vector<int> Normalised(const std::vector<Segment>& segments, int which) {
    std::vector<Segment> moved;
    moved.reserve(segments.size());
    int minX = 0, minY = 0;
    bool first = true;
    for (const auto& [a, b] : segments) {
        Vector2Int ta = Transform(which, a);
        Vector2Int tb = Transform(which, b);
        // The ends are ordered after the transform, since a mirror or turn can reverse which one
        // comes first.
        if (Less(tb, ta)) std::swap(ta, tb);
        moved.push_back({ta, tb});
        for (Vector2Int p : {ta, tb}) {
            minX = first ? p.x : std::min(minX, p.x);
            minY = first ? p.y : std::min(minY, p.y);
            first = false;
        }
    }
    std::vector<std::array<int, 4>> rows;
    rows.reserve(moved.size());
    for (const auto& [a, b] : moved) {
        rows.push_back({a.x - minX, a.y - minY, b.x - minX, b.y - minY});
    }
    // Sorting removes the drawing order, so two lines that trace the same segments differently
    // give the same list.
    std::sort(rows.begin(), rows.end());
    std::vector<int> flat;
    flat.reserve(rows.size() * 4);
    for (const auto& r : rows) flat.insert(flat.end(), r.begin(), r.end());
    return flat;
}

}  // namespace

bool LevelValidator::CrossAtLatticeSpot(Vector2Int a, Vector2Int b, Vector2Int c, Vector2Int d) {
    if (!ProperCrossing(a, b, c, d)) return false;
    const long long rx = b.x - a.x, ry = b.y - a.y;
    const long long sx = d.x - c.x, sy = d.y - c.y;
    const long long den = rx * sy - ry * sx;
    // Keeps the remainders below from dividing by zero. For a proper crossing den is the
    // difference of two cross values of opposite sign, so it is not 0.
    if (den == 0) return false;
    const long long num = (c.x - a.x) * sy - (c.y - a.y) * sx;  // t = num / den along a-b
    // The crossing point is kept multiplied by den, so no fraction is rounded. For (0,0)-(2,2) and
    // (0,2)-(2,0), den is -8 and px and py are -8: the spot is (1,1). For (0,0)-(1,1) and
    // (0,1)-(1,0), den is -2 and px is -1, so it falls between spots.
    const long long px = a.x * den + num * rx;
    const long long py = a.y * den + num * ry;
    return px % den == 0 && py % den == 0;
}

namespace {

// How many pairs of segments cross properly at a lattice spot.
int LatticeSpotCrossings(const std::vector<Segment>& segments) {
    int count = 0;
    // The grid only proposes pairs; the exact test decides, adding 1 or 0 to the count.
    SegmentGrid(segments).ForEachNearPair([&](std::uint32_t s, std::uint32_t t) {
        count += LevelValidator::CrossAtLatticeSpot(segments[s].first, segments[s].second,
                                                    segments[t].first, segments[t].second);
    });
    return count;
}

// Takes twice the value, so halves stay exact. The sign is written separately because -1 / 2
// truncates to 0 and would lose it: -1 gives "-0.5", -3 gives "-1.5".
std::string Half(int doubled) {
    return doubled % 2 == 0
               ? std::to_string(doubled / 2)
               : (doubled < 0 ? "-" : "") + std::to_string(std::abs(doubled) / 2) + ".5";
}
}  // namespace

std::vector<std::string> LevelValidator::LineProblems(const ILevel& level, unsigned kinds,
                                                      std::vector<bool>* onSegment) const {
    const auto& points = level.Points();
    const auto& line = level.Line();
    const auto valid = [&](std::size_t k) {
        return line[k] >= 0 && line[k] < static_cast<int>(points.size());
    };
    // Step k of the grid is line[k]..line[k + 1]; a step with an index out of range keeps its
    // place (at the origin) but is never judged.
    std::vector<SegmentGrid::Segment> steps;
    // size() is unsigned, so subtracting 1 from an empty line would wrap to a huge number.
    steps.reserve(line.empty() ? 0 : line.size() - 1);
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        if (valid(k) && valid(k + 1))
            steps.emplace_back(points[line[k]], points[line[k + 1]]);
        else
            steps.emplace_back(Vector2Int{}, Vector2Int{});
    }
    const SegmentGrid grid(steps, points);
    FigureSoFar figure(_rows, points, grid);
    LevelRules::Report report(true);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (!valid(k) || !valid(k + 1)) continue;
        const FigureSoFar::NewSegment segment{line[k], line[k + 1], steps[k].first, steps[k].second,
                                              static_cast<int>(k)};
        // A step that is turned down does not join the figure: later steps are not judged against
        // it, and it does not count as reaching its points in onSegment.
        if (LevelRules::CheckSegment(figure, segment, kinds, report)) figure.Add(segment);
    }
    if (onSegment != nullptr) {
        onSegment->assign(points.size(), false);
        for (std::size_t p = 0; p < points.size(); ++p)
            (*onSegment)[p] = !figure.SegmentsAt(static_cast<int>(p)).empty();
    }
    return LevelRules::Messages(report.TakeFaults());
}

LevelValidator::Layout LevelValidator::MeasureLayout(const ILevel& level) {
    Layout layout;
    const auto& points = level.Points();
    if (points.empty()) return layout;
    layout.minX = layout.maxX = points[0].x;
    layout.minY = layout.maxY = points[0].y;
    for (const Vector2Int p : points) {
        layout.minX = std::min(layout.minX, p.x);
        layout.maxX = std::max(layout.maxX, p.x);
        layout.minY = std::min(layout.minY, p.y);
        layout.maxY = std::max(layout.maxY, p.y);
    }
    // Both bounds belong to the box, hence the + 1: x from -1 to 1 is three columns.
    const long long spots =
        static_cast<long long>(layout.maxX - layout.minX + 1) * (layout.maxY - layout.minY + 1);
    const int n = static_cast<int>(points.size());
    // Both limits must be met. In a 3x3 box the share is 5.4 spots, so 6 points are crowded; 5
    // points are not, being too few.
    layout.crowded = n >= CROWDED_POINTS && n > CROWDED_SHARE * static_cast<double>(spots);
    // The sum of the bounds is twice the centre, so comparing it with 0 needs no halving: -1..2
    // gives 1, half a cell off.
    layout.offCentreX = layout.minX + layout.maxX != 0;
    layout.offCentreY = layout.minY + layout.maxY != 0;

    const std::vector<Segment> segments = PathSegments(level);
    layout.emptySpotCrossings = LatticeSpotCrossings(segments);
    // Without segments all the lists would be empty and equal, and the figure would pass as
    // symmetric. The loop starts at 1 because 0 is the figure itself.
    if (!segments.empty()) {
        const std::vector<int> self = Normalised(segments, 0);
        for (int which = 1; which < 8 && !layout.symmetric; ++which) {
            layout.symmetric = Normalised(segments, which) == self;
        }
    }
    return layout;
}

std::vector<std::string> LevelValidator::CheckLayout(const ILevel& level) const {
    std::vector<std::string> problems;
    const Layout layout = MeasureLayout(level);
    const auto& points = level.Points();
    if (points.empty()) return problems;
    if (layout.crowded) {
        const int spots = (layout.maxX - layout.minX + 1) * (layout.maxY - layout.minY + 1);
        // The limits at the end of this text are typed out, so a change to CROWDED_SHARE or
        // CROWDED_POINTS must be made here too.
        problems.push_back("crowded: " + std::to_string(points.size()) + " points fill " +
                           std::to_string(std::lround(100.0 * points.size() / spots)) +
                           "% of the " + std::to_string(spots) +
                           " lattice spots of their box (at most 60% with 6 or more points)");
    }
    for (std::string& message : LineProblems(level, LevelRules::Layout, nullptr))
        problems.push_back(std::move(message));
    if (layout.offCentreX || layout.offCentreY) {
        problems.push_back("the figure's box is centred at (" + Half(layout.minX + layout.maxX) +
                           "," + Half(layout.minY + layout.maxY) +
                           "), not on the board's centre (0,0)");
    }
    return problems;
}

std::string LevelValidator::ShapeKey(const ILevel& level) {
    const std::vector<Segment> segments = PathSegments(level);
    std::vector<int> best;
    for (int which = 0; which < 8; ++which) {
        std::vector<int> key = Normalised(segments, which);
        // The smallest of the eight lists stands for the figure, since every mirrored or turned
        // copy yields the same eight. The first is taken unconditionally because the empty
        // starting list would compare less than any real key.
        if (which == 0 || key < best) best = std::move(key);
    }
    std::string text;
    // The comma keeps numbers apart: 1,12 and 11,2 would otherwise read the same.
    for (int v : best) text += std::to_string(v) + ",";
    return text;
}

std::vector<std::string> LevelValidator::CheckDistinct(const std::vector<Named>& levels) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> first;
    for (const Named& named : levels) {
        // emplace leaves an existing entry alone, so each repeat is reported against the earliest
        // level with that figure, not the previous repeat.
        const auto [it, inserted] = first.emplace(ShapeKey(*named.level), named.label);
        if (!inserted) {
            problems.push_back(named.label + ": the same figure as " + it->second +
                               " (moved, mirrored or turned)");
        }
    }
    return problems;
}
