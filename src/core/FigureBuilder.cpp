/*
 * Grows a random figure as a single stroke on the grid, one segment at a time. Build picks a free
 * walk or a mirrored one; both keep a Sketch of the segments so far, weigh the next points the
 * rules allow and let Pick draw one. A walk that runs into a dead end is given up, not
 * backtracked, so Build returns nothing and the caller has to try again. A finished walk becomes a
 * Level, may be turned a quarter, and is returned centred only if the validator finds nothing
 * against it.
 */
#include "core/FigureBuilder.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/FigureSoFar.h"
#include "core/LevelRules.h"

namespace {
using V = Vector2Int;

V Minus(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
V Mirror(V v) {
    return {-v.x, v.y};
}

// The figure drawn so far; a step is taken only when no rule of the list finds anything against
// it (the layout rules too: the builder makes only tidy figures).
class Sketch {
  public:
    explicit Sketch(int rows) : _figure(rows) {}

    bool Has(V p) const { return _figure.IndexOf(p) >= 0; }

    // Tries the segment as the next step without changing the figure, so candidates can be tested
    // in turn.
    bool CanAdd(V a, V b) const {
        const FigureSoFar::NewSegment segment = _figure.Propose(a, b, Steps());
        LevelRules::Report report(false);
        LevelRules::CheckStep(_figure, segment, LevelRules::Every, report);
        return !report.Any();
    }

    // Adds without asking the rules, so the caller has to test the segment with CanAdd first.
    void Add(V a, V b) { _figure.Add(_figure.Propose(a, b, Steps())); }

  private:
    int Steps() const { return static_cast<int>(_figure.Segments().size()); }

    FigureSoFar _figure;
};

using Lattice = FigureBuilder::Options::Lattice;

// Comparing the remainder with 0 also works left of and below the origin, where an odd coordinate
// gives -1.
bool OnLattice(Lattice lattice, V p) {
    const bool evenX = p.x % 2 == 0;
    const bool evenY = p.y % 2 == 0;
    switch (lattice) {
        case Lattice::Full:
            return true;
        case Lattice::Even:
            return evenX && evenY;
        case Lattice::Odd:
            return !evenX && !evenY;
        case Lattice::Checker:
            return evenX == evenY;
    }
    return false;
}

// Each set of moves keeps a walk on its lattice: steps of 2 leave both parities alone, and a
// diagonal step of 1 flips both together, which Checker allows.
const std::vector<V>& Steps(Lattice lattice) {
    static const std::vector<V> one = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                       {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    static const std::vector<V> two = {{2, 0}, {-2, 0}, {0, 2},  {0, -2},
                                       {2, 2}, {2, -2}, {-2, 2}, {-2, -2}};
    static const std::vector<V> checker = {{2, 0}, {-2, 0}, {0, 2},  {0, -2},
                                           {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    switch (lattice) {
        case Lattice::Full:
            return one;
        case Lattice::Even:
        case Lattice::Odd:
            return two;
        case Lattice::Checker:
            return checker;
    }
    return one;
}

// A start near the middle of the board that lies on the lattice.
V StartPoint(Lattice lattice, Random& random, bool onAxis) {
    std::vector<V> options;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -2; y <= 2; ++y) {
            const V p{x, y};
            if ((onAxis && x != 0) || !OnLattice(lattice, p)) continue;
            options.push_back(p);
        }
    }
    // The list must not be empty here. Odd has no point with x = 0, which is why BuildSymmetric
    // asks HasAxis before it wants a start on the axis.
    return options[random.Below(static_cast<int>(options.size()))];
}

struct Choice {
    V to;
    double weight;
};

// Draws a choice in proportion to its weight. With weights 1 and 6 and a draw of 0.5, r starts at
// 3.5, drops to 2.5 and then below 0, so the second is taken. Returns false and leaves out alone
// when there is nothing to choose.
bool Pick(std::vector<Choice>& choices, Random& random, V& out) {
    double total = 0;
    for (const Choice& c : choices) total += c.weight;
    if (choices.empty() || total <= 0) return false;
    double r = random.Real() * total;
    for (const Choice& c : choices) {
        r -= c.weight;
        if (r < 0) {
            out = c.to;
            return true;
        }
    }
    // Rounding can leave r at 0 or just above after the last subtraction; the last choice then
    // stands.
    out = choices.back().to;
    return true;
}

}  // namespace

Level FigureBuilder::ToLevel(const std::vector<V>& walk) {
    std::vector<V> points;
    std::vector<std::int32_t> line;
    for (V p : walk) {
        int index = -1;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i] == p) index = static_cast<int>(i);
        }
        if (index < 0) {
            points.push_back(p);
            index = static_cast<int>(points.size()) - 1;
        }
        line.push_back(index);
    }
    return Level(0, "", std::move(points), std::move(line));
}

Level FigureBuilder::Centred(const Level& level) {
    const LevelValidator::Layout box = LevelValidator::MeasureLayout(level);
    // Only an even extent has a grid point in its middle; an odd one stays where it is.
    const int dx = (box.minX + box.maxX) / 2;
    const int dy = (box.minY + box.maxY) / 2;
    // One odd extent keeps the figure where it is on both axes. With x from -1 to 3 and an even
    // height, dx is 1 and x then runs from -2 to 2.
    if ((dx == 0 && dy == 0) || (box.maxX - box.minX) % 2 || (box.maxY - box.minY) % 2)
        return level;
    std::vector<V> moved;
    for (V p : level.Points()) moved.push_back({p.x - dx, p.y - dy});
    return Level(level.LevelNo(), level.PieceIcon(), std::move(moved), level.Line());
}

std::optional<Level> FigureBuilder::Build(const Options& options, Random& random) const {
    std::optional<Level> level =
        options.symmetric ? BuildSymmetric(options, random) : BuildWalk(options, random);
    if (!level) return std::nullopt;
    // Half of the figures turn a quarter, so mirror axes and walks lie both ways.
    if (random.Chance(0.5)) {
        // Turning (x, y) into (y, -x) keeps the order of the points, so the line's indices still
        // fit.
        std::vector<V> turned;
        for (V p : level->Points()) turned.push_back({p.y, -p.x});
        level = Level(0, "", std::move(turned), level->Line());
    }
    // Never ship what fails, and only tidy figures: centred (even extents), not crowded.
    if (!_validator.Check(*level).empty()) return std::nullopt;
    if (!_validator.CheckLayout(Centred(*level)).empty()) return std::nullopt;
    level = Centred(*level);
    return level;
}

std::optional<Level> FigureBuilder::BuildWalk(const Options& options, Random& random) const {
    Sketch sketch(_validator.Rows());
    const V start = StartPoint(options.lattice, random, false);
    std::vector<V> walk = {start};
    V current = start;
    std::vector<Choice> choices;
    for (int step = 0; step < options.segments; ++step) {
        const int remaining = options.segments - step;
        const bool last = remaining == 1;
        choices.clear();
        for (const V step : Steps(options.lattice)) {
            {
                const V to{current.x + step.x, current.y + step.y};
                // A closed stroke has to end on its start, which leaves an even number of segments
                // at each point. A forced start needs an open stroke, whose two ends are the odd
                // points.
                if (last && !options.forcedStart && !(to == start)) continue;
                if (last && options.forcedStart && to == start) continue;
                if (!sketch.CanAdd(current, to)) continue;
                // A point already in the figure is weighted by reuse, so a higher value gives more
                // crossings and shared corners.
                double w = sketch.Has(to) ? options.reuse * 6.0 : 1.0;
                // A mild pull to the middle keeps figures off the board's edge.
                w /= 1.0 + 0.03 * (to.x * to.x + to.y * to.y);
                // A closed stroke heads home during its last steps.
                if (!options.forcedStart && remaining <= 4) {
                    const V home = Minus(start, to);
                    // The divisor grows with the larger of the two distances: landing on the start
                    // divides by 1, three columns away by 4.
                    w /= 1.0 + std::max(std::abs(home.x), std::abs(home.y));
                }
                choices.push_back({to, w});
            }
        }
        V next;
        if (!Pick(choices, random, next)) return std::nullopt;
        sketch.Add(current, next);
        walk.push_back(next);
        current = next;
    }
    return ToLevel(walk);
}

// Grows the left half and adds each step's mirror image at once, so the rules judge both sides
// together.
std::optional<Level> FigureBuilder::BuildSymmetric(const Options& options, Random& random) const {
    Sketch sketch(_validator.Rows());
    // The two halves always add up to an even count: 13 segments with a forced start give halves
    // of 6 and a tail, but without one they give 12 in all.
    const int half = (options.segments - (options.forcedStart ? 1 : 0)) / 2;
    // A half of one step would have to run along the axis, which the loop below refuses.
    if (half < 2) return std::nullopt;
    if (!HasAxis(options.lattice)) return std::nullopt;
    const V start = StartPoint(options.lattice, random, true);
    std::vector<V> walk = {start};  // the left half, from the axis back to the axis
    V current = start;
    std::vector<Choice> choices;
    for (int step = 0; step < half; ++step) {
        const bool last = step == half - 1;
        choices.clear();
        for (const V step : Steps(options.lattice)) {
            {
                const V to{current.x + step.x, current.y + step.y};
                // The walk stays on the left or on the axis, and its last step must reach the axis
                // to meet its mirror image.
                if (to.x > 0 || (last && to.x != 0)) continue;
                if (to.x == 0 && current.x == 0) continue;  // its mirror would be itself
                if (!sketch.CanAdd(current, to)) continue;
                // The mirrored segment is tested on a copy that already holds the left one, since
                // the two may clash with each other.
                Sketch trial = sketch;
                trial.Add(current, to);
                if (!trial.CanAdd(Mirror(current), Mirror(to))) continue;
                double w = sketch.Has(to) ? options.reuse * 6.0 : 1.0;
                // The pull is towards x = -1.5, inside the left half, rather than to the axis.
                w /= 1.0 + 0.05 * ((to.x + 1.5) * (to.x + 1.5) + to.y * to.y);
                choices.push_back({to, w});
            }
        }
        V next;
        if (!Pick(choices, random, next)) return std::nullopt;
        sketch.Add(current, next);
        // The sketch takes left and mirrored steps in turn, while the final stroke draws the whole
        // left half first; Build checks that stroke again.
        sketch.Add(Mirror(current), Mirror(next));
        walk.push_back(next);
        current = next;
    }
    // Back along the mirror image to the start: a closed stroke.
    std::vector<V> stroke = walk;
    // Starts one before the end, as the axis point there is already in the stroke: A B C is
    // followed by the mirrors of B and A.
    for (int k = static_cast<int>(walk.size()) - 2; k >= 0; --k) stroke.push_back(Mirror(walk[k]));
    if (options.forcedStart) {
        // One segment along the axis leaves the start and its far end odd.
        std::vector<Choice> tails;
        for (int dy : {-2, -1, 1, 2}) {
            const V to{0, start.y + dy};
            if (!OnLattice(options.lattice, to)) continue;
            // The sketch holds both halves by now, so the tail is tested against the whole closed
            // figure.
            if (sketch.CanAdd(start, to)) tails.push_back({to, 1.0});
        }
        V tail;
        if (!Pick(tails, random, tail)) return std::nullopt;
        stroke.push_back(tail);
    }
    return ToLevel(stroke);
}
