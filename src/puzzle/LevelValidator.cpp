/*
 * Checks a level's icon, points and path, and gathers the problems as readable text; an empty list
 * means none was found. Check works in stages and returns early when the next stage could not rely
 * on its input, so geometry runs on distinct points and valid indices. Collinearity and overlap
 * are decided exactly with integers, and only angles use floating point. Overlapping segment pairs
 * are remembered so that later stages do not report the same flaw in other words.
 */
#include "puzzle/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <set>
#include <utility>

namespace {
Vector2Int Minus(Vector2Int a, Vector2Int b) {
    return {a.x - b.x, a.y - b.y};
}
long long Dot(Vector2Int a, Vector2Int b) {
    return static_cast<long long>(a.x) * b.x + static_cast<long long>(a.y) * b.y;
}
std::string SegmentName(int a, int b) {
    return std::to_string(a) + "-" + std::to_string(b);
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
    // The grid is centred on the origin: 5 rows give h = 2, so each coordinate runs from -2 to 2.
    const int h = _rows / 2;
    return p.x >= -h && p.x <= h && p.y >= -h && p.y <= h;
}

// Gives twice the signed area of the triangle o, a, b: zero when the three are collinear, positive
// when b lies to the left of the direction from o to a. For (0,0), (2,0), (1,1) it is 2*1 - 0*1 =
// 2.
long long LevelValidator::Cross(Vector2Int o, Vector2Int a, Vector2Int b) {
    const Vector2Int u = Minus(a, o);
    const Vector2Int v = Minus(b, o);
    return static_cast<long long>(u.x) * v.y - static_cast<long long>(u.y) * v.x;
}

bool LevelValidator::StrictlyInside(Vector2Int a, Vector2Int b, Vector2Int p) {
    if (p == a || p == b || Cross(a, b, p) != 0) return false;
    // With p known to be on the line, t places it between the ends without a division. For a =
    // (0,0), b = (4,0), p = (1,0), t is 4 and the limit is 16, so p is inside.
    const long long t = Dot(Minus(p, a), Minus(b, a));
    return t > 0 && t < Dot(Minus(b, a), Minus(b, a));
}

bool LevelValidator::Overlap(Vector2Int a, Vector2Int b, Vector2Int c, Vector2Int d) {
    if (Cross(a, b, c) != 0 || Cross(a, b, d) != 0) return false;
    // Project onto the line's direction and compare the two intervals.
    const Vector2Int dir = Minus(b, a);
    long long c0 = Dot(Minus(c, a), dir);
    long long c1 = Dot(Minus(d, a), dir);
    if (c0 > c1) std::swap(c0, c1);
    const long long lo = std::max(0LL, c0);
    const long long hi = std::min(Dot(dir, dir), c1);
    // Strict, so collinear segments that merely touch do not overlap. On (0,0)-(2,0), the segment
    // (1,0)-(3,0) projects to 2..6 and is cut to 2..4, an overlap; (2,0)-(3,0) leaves 4..4, which
    // is none.
    return hi > lo;
}

bool LevelValidator::ProperCrossing(Vector2Int a, Vector2Int b, Vector2Int c, Vector2Int d) {
    const long long d1 = Cross(a, b, c);
    const long long d2 = Cross(a, b, d);
    const long long d3 = Cross(c, d, a);
    const long long d4 = Cross(c, d, b);
    // Each segment's ends must lie strictly on opposite sides of the other, so touching at an end
    // or running along one line does not count.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

double LevelValidator::AngleDegrees(Vector2Int u, Vector2Int v) {
    const double cross = static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x;
    // The absolute cross product drops the turning direction, giving 0 to 180 degrees, and atan2
    // needs no normalised vectors. For (1,0) and (1,1) both arguments are 1, hence 45 degrees.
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
    const std::string gridName = std::to_string(_rows) + "x" + std::to_string(_rows) + " grid";

    // An empty icon name is accepted.
    if (!level.PieceIcon().empty() && !IsKnownIcon(level.PieceIcon())) {
        problems.push_back("pieceIcon \"" + level.PieceIcon() + "\" is not a sprite of the game");
    }
    if (points.empty()) {
        problems.push_back("has no points");
        return problems;
    }
    for (int i = 0; i < n; ++i) {
        if (!IsInside(points[i]))
            problems.push_back(Describe(i, points[i]) + " is outside the " + gridName);
        // Comparing with earlier points alone, and stopping at the first match, gives each
        // repeated point one message.
        for (int j = 0; j < i; ++j) {
            if (points[j] == points[i]) {
                problems.push_back(Describe(i, points[i]) + " is the same as point " +
                                   std::to_string(j));
                break;
            }
        }
    }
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
    // An unknown icon also ends the check here, because all the stages share one problem list.
    if (!indicesValid || !problems.empty()) return problems;  // geometry below needs sound points

    // The distinct segments of the path, each as (low index, high index).
    std::vector<std::pair<int, int>> segments;
    std::map<std::pair<int, int>, std::size_t> firstSeen;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const int a = line[k];
        const int b = line[k + 1];
        if (a == b) {
            problems.push_back("line[" + std::to_string(k) + "]..line[" + std::to_string(k + 1) +
                               "]: segment joins point " + std::to_string(a) + " to itself");
            continue;
        }
        // Ordering the ends gives 3-1 and 1-3 the same key, so going back over a segment counts as
        // drawing it twice. The map keeps the first position for the message.
        const auto key = std::minmax(a, b);
        const auto [it, inserted] = firstSeen.emplace(key, k);
        if (!inserted) {
            problems.push_back("segment " + SegmentName(a, b) + " is drawn twice (line[" +
                               std::to_string(it->second) + "] and line[" + std::to_string(k) +
                               "])");
            continue;
        }
        segments.emplace_back(key.first, key.second);
    }

    const int m = static_cast<int>(segments.size());
    std::set<std::pair<int, int>> overlapping;  // segment index pairs already reported
    for (int s = 0; s < m; ++s) {
        for (int t = s + 1; t < m; ++t) {
            const auto [a, b] = segments[s];
            const auto [c, d] = segments[t];
            if (Overlap(points[a], points[b], points[c], points[d])) {
                problems.push_back("segments " + SegmentName(a, b) + " and " + SegmentName(c, d) +
                                   " overlap along a line");
                // Stored with the lower index first; the lookups below order their pairs with
                // minmax to match.
                overlapping.emplace(s, t);
            }
        }
    }
    for (int s = 0; s < m; ++s) {
        const auto [a, b] = segments[s];
        for (int p = 0; p < n; ++p) {
            if (!StrictlyInside(points[a], points[b], points[p])) continue;
            // A point inside a segment that overlaps one of its own is already reported.
            bool explained = false;
            // For points (0,0), (2,0), (1,0) and the path 0-1-2, point 2 is inside segment 0-1 but
            // also ends the overlapping segment 1-2, so it gets no second message.
            for (int t = 0; t < m && !explained; ++t) {
                if ((segments[t].first == p || segments[t].second == p) &&
                    overlapping.count(std::minmax(s, t))) {
                    explained = true;
                }
            }
            if (!explained) {
                problems.push_back("segment " + SegmentName(a, b) + " passes through " +
                                   Describe(p, points[p]));
            }
        }
    }
    for (int p = 0; p < n; ++p) {
        std::vector<int> incident;
        for (int s = 0; s < m; ++s) {
            if (segments[s].first == p || segments[s].second == p) incident.push_back(s);
        }
        // Consecutive path entries share a point, so the segments hang together by themselves; a
        // point that no segment uses is what can break the figure apart.
        if (incident.empty()) {
            problems.push_back(Describe(p, points[p]) +
                               " is not on any segment (the figure is not connected)");
            continue;
        }
        for (std::size_t i = 0; i < incident.size(); ++i) {
            for (std::size_t j = i + 1; j < incident.size(); ++j) {
                const int s = incident[i];
                const int t = incident[j];
                if (overlapping.count(std::minmax(s, t))) continue;
                // Taking the far ends makes both directions lead away from p, so a path going
                // straight through p measures 180 degrees, not 0.
                const int os = segments[s].first == p ? segments[s].second : segments[s].first;
                const int ot = segments[t].first == p ? segments[t].second : segments[t].first;
                const double angle =
                    AngleDegrees(Minus(points[os], points[p]), Minus(points[ot], points[p]));
                if (angle < MIN_ANGLE_DEGREES) {
                    char buffer[32];
                    std::snprintf(buffer, sizeof buffer, "%.1f", angle);
                    problems.push_back("segments " + SegmentName(p, os) + " and " +
                                       SegmentName(p, ot) + " meet at " + Describe(p, points[p]) +
                                       " at " + buffer + " degrees (less than 30)");
                }
            }
        }
    }
    return problems;
}
