/*
 * Turns hand-drawn polyline text into validated, centred levels. Build parses the strokes, cuts
 * them wherever they pass through a point of the figure, checks and centres the result, then has
 * LevelSolver find the path that becomes the level's line. Problems are collected as text rather
 * than thrown, so BuildAll can go through a whole list and report every bad figure together. All
 * and Reserve turn that text into one exception, and the map of shape keys they pass to BuildAll
 * is what catches repeated figures.
 */
#include "core/FigureLibrary.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "core/LevelSolver.h"
#include "core/LevelValidator.h"

namespace {
using V = Vector2Int;

// Orders points by x, then y, so a segment can be stored the same way whichever end it was drawn
// from.
bool Less(V a, V b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
}

// "x,y x,y | x,y x,y" into polylines; false on anything else.
bool ParseStrokes(const std::string& text, std::vector<std::vector<V>>& strokes,
                  std::string& error) {
    std::vector<V> current;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "|") {
            // A leading, trailing or doubled bar pushes an empty stroke here, which the size check
            // at the end refuses.
            strokes.push_back(std::move(current));
            current.clear();
            continue;
        }
        int x = 0, y = 0;
        char comma = 0;
        std::istringstream pair(word);
        // The eof test refuses trailing characters: "3,4" ends exactly after the 4, while "3,4x"
        // leaves the x unread.
        if (!(pair >> x >> comma >> y) || comma != ',' || !pair.eof()) {
            error = "\"" + word + "\" is not a point x,y";
            return false;
        }
        current.push_back({x, y});
    }
    // The last stroke has no bar after it. Empty text also ends up here as one empty stroke and is
    // refused below, so after a successful parse there is at least one point.
    strokes.push_back(std::move(current));
    for (const auto& s : strokes) {
        if (s.size() < 2) {
            error = "a stroke needs at least two points";
            return false;
        }
    }
    return true;
}
}  // namespace

FigureLibrary::Built FigureLibrary::Build(const Entry& entry, int rows) {
    Built built;
    // Records the problem and returns a copy of the result so far. The early exits return that
    // copy; the validator loops at the end ignore it and keep collecting.
    auto fail = [&](const std::string& why) {
        built.problems.push_back("figure \"" + entry.name + "\": " + why);
        return built;
    };
    std::vector<std::vector<V>> strokes;
    std::string error;
    if (!ParseStrokes(entry.strokes, strokes, error)) return fail(error);

    std::vector<V> points;
    for (const auto& s : strokes) {
        for (V p : s) {
            // A place where strokes meet is kept once, so they share one index there and the
            // solver sees them as connected.
            if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
        }
    }
    // A stroke drawn across a point of the figure is two segments meeting there.
    std::vector<std::pair<V, V>> segments;
    for (const auto& s : strokes) {
        for (std::size_t k = 0; k + 1 < s.size(); ++k) {
            std::vector<V> cuts = {s[k], s[k + 1]};
            for (V p : points) {
                if (LevelValidator::StrictlyInside(s[k], s[k + 1], p)) cuts.push_back(p);
            }
            const V from = s[k];
            // Cuts are found in point order, so they are sorted by squared distance from the
            // segment's start before neighbours are joined. With (0,0)-(4,0) and a point at (2,0),
            // the cuts become (0,0), (2,0), (4,0) and give two segments. The long long factor
            // keeps the products out of int range limits.
            std::sort(cuts.begin(), cuts.end(), [&](V a, V b) {
                const long long da =
                    1LL * (a.x - from.x) * (a.x - from.x) + 1LL * (a.y - from.y) * (a.y - from.y);
                const long long db =
                    1LL * (b.x - from.x) * (b.x - from.x) + 1LL * (b.y - from.y) * (b.y - from.y);
                return da < db;
            });
            for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
                segments.push_back(Less(cuts[c], cuts[c + 1])
                                       ? std::make_pair(cuts[c], cuts[c + 1])
                                       : std::make_pair(cuts[c + 1], cuts[c]));
            }
        }
    }
    // Since both ends are in a fixed order, drawing back over a segment counts as a repeat.
    // Partial overlaps are caught too, because of the cutting: (0,0)-(4,0) and (2,0)-(4,0) both
    // yield (2,0)-(4,0).
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> seen;
    for (const auto& [a, b] : segments) {
        if (a == b)
            return fail("a stroke stays on the point (" + std::to_string(a.x) + "," +
                        std::to_string(a.y) + ")");
        if (!seen.insert({{a.x, a.y}, {b.x, b.y}}).second) {
            return fail("the segment (" + std::to_string(a.x) + "," + std::to_string(a.y) + ")-(" +
                        std::to_string(b.x) + "," + std::to_string(b.y) + ") is drawn twice");
        }
    }

    // Centre the box: only an even extent has a grid point in its middle.
    int minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (V p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if ((maxX - minX) % 2 || (maxY - minY) % 2) {
        return fail("its box is " + std::to_string(maxX - minX) + " by " +
                    std::to_string(maxY - minY) +
                    " grid steps; both must be even to sit on the board's centre");
    }
    // With an even extent the sum of the two bounds is even as well, so the halving is exact, also
    // for negative coordinates. For x from 1 to 5 the shift is 3 and the figure spans -2 to 2.
    const V shift{(minX + maxX) / 2, (minY + maxY) / 2};
    // Points in reading order (top row first), which keeps the files stable and readable.
    std::sort(points.begin(), points.end(),
              [](V a, V b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    // Built only after the sort, because these indices go to the solver and come back in its path.
    // The points must keep this order until the level is made.
    std::map<std::pair<int, int>, int> index;
    for (std::size_t i = 0; i < points.size(); ++i) index[{points[i].x, points[i].y}] = int(i);
    std::vector<LevelSolver::Segment> edges;
    for (const auto& [a, b] : segments) {
        edges.emplace_back(index[{a.x, a.y}], index[{b.x, b.y}]);
    }
    const LevelSolver::Result solved = LevelSolver(static_cast<int>(points.size()), edges).Solve();
    if (!solved.solvable) {
        // The points where an odd number of segments meet are listed to show where to mend the
        // drawing, in the coordinates of the entry rather than the centred ones. When there are
        // none, only the solver's reason is given.
        std::string odd;
        std::vector<int> degree(points.size(), 0);
        for (const auto& [a, b] : edges) ++degree[a], ++degree[b];
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (degree[i] % 2) {
                odd += " (" + std::to_string(points[i].x) + "," + std::to_string(points[i].y) + ")";
            }
        }
        return fail("no one-stroke path: " + solved.reason + (odd.empty() ? "" : ":" + odd));
    }

    std::vector<V> centred;
    for (V p : points) centred.push_back({p.x - shift.x, p.y - shift.y});
    built.level = Level(0, "", std::move(centred),
                        std::vector<std::int32_t>(solved.path.begin(), solved.path.end()));
    built.level.SetName(entry.name);
    const LevelValidator validator(rows);
    for (const std::string& p : validator.Check(built.level)) fail(p);
    // The layout is checked only for a level that passed the basic rules.
    if (built.problems.empty()) {
        for (const std::string& p : validator.CheckLayout(built.level)) fail(p);
    }
    return built;
}

namespace {
// Every entry of `entries` built; a figure repeating one of `shapes` (or of the list) adds a
// problem.
std::vector<Level> BuildAll(const std::vector<FigureLibrary::Entry>& entries, int rows,
                            std::map<std::string, std::string>& shapes, std::string& problems) {
    std::vector<Level> levels;
    for (const FigureLibrary::Entry& entry : entries) {
        FigureLibrary::Built built = FigureLibrary::Build(entry, rows);
        for (const std::string& p : built.problems) problems += p + "\n";
        // A figure with problems is left out and does not register its shape, so later figures are
        // not compared with it.
        if (!built.problems.empty()) continue;
        // emplace keeps the first figure with a given shape, so the message can name the one being
        // repeated.
        const auto [it, inserted] =
            shapes.emplace(LevelValidator::ShapeKey(built.level), entry.name);
        if (!inserted) {
            problems +=
                "figure \"" + entry.name + "\": the same figure as \"" + it->second + "\"\n";
        }
        levels.push_back(std::move(built.level));
    }
    return levels;
}
}  // namespace

std::vector<Level> FigureLibrary::All(int rows) {
    std::map<std::string, std::string> shapes;
    std::string problems;
    std::vector<Level> levels = BuildAll(Entries(), rows, shapes, problems);
    if (!problems.empty())
        throw std::runtime_error("the figure library is not sound:\n" + problems);
    return levels;
}

std::vector<Level> FigureLibrary::Reserve(int rows) {
    std::map<std::string, std::string> shapes;
    std::string problems;
    // The library's levels are dropped; this call fills the shapes that reserve figures must not
    // repeat. Its problems count as well, so an unsound library makes the reserve throw too.
    BuildAll(Entries(), rows, shapes, problems);
    std::vector<Level> levels = BuildAll(ReserveEntries(), rows, shapes, problems);
    if (!problems.empty())
        throw std::runtime_error("the figure library is not sound:\n" + problems);
    return levels;
}
