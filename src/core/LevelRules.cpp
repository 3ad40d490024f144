/*
 * Checks a figure while it is drawn, one new point or segment at a time, against a single table of
 * rules. CheckStep gives each new end to the point rules and then the segment to the segment
 * rules. A rule compares the new piece with what the figure already holds, so the piece must not
 * have been added yet. Faults gather in the Report with their rule's number and a place, and
 * Messages later sorts them by these and drops those that another fault already explains.
 */
#include "core/LevelRules.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>

#include "core/LevelValidator.h"

namespace {
using Figure = FigureSoFar;
using Report = LevelRules::Report;
using V = Vector2Int;

V Minus(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
std::string Name(int a, int b) {
    return std::to_string(a) + "-" + std::to_string(b);
}
// A segment by its ends' indices, the lower first.
std::string LowHigh(int a, int b) {
    return Name(std::min(a, b), std::max(a, b));
}
std::string Spots(V a, V b) {
    return "(" + std::to_string(a.x) + "," + std::to_string(a.y) + ")-(" + std::to_string(b.x) +
           "," + std::to_string(b.y) + ")";
}
// The index the new segment would get if it were added next. It is not the same as `step`, which
// is a position in the level's line list.
int NewIndex(const Figure& figure) {
    return static_cast<int>(figure.Segments().size());
}

void InsideTheGrid(const Figure& figure, const Figure::NewPoint& point, Report& report) {
    if (figure.IsInside(point.at)) return;
    // The three numbers are the fault's place, by which Messages orders the faults of one rule.
    report.Add({point.index, 0, 0}, [&] {
        const std::string rows = std::to_string(figure.Rows());
        return LevelValidator::Describe(point.index, point.at) + " is outside the " + rows + "x" +
               rows + " grid";
    });
}

void OnePointASpot(const Figure& figure, const Figure::NewPoint& point, Report& report) {
    // A negative result means the spot is free. If the new point were already in the figure, it
    // would be found as its own double.
    const int first = figure.IndexOf(point.at);
    if (first < 0) return;
    report.Add({point.index, 0, 0}, [&] {
        return LevelValidator::Describe(point.index, point.at) + " is the same as point " +
               std::to_string(first);
    });
}

void TwoEnds(const Figure&, const Figure::NewSegment& segment, Report& report) {
    // Compares spots, not indices, since an end that is new to the figure has a negative index.
    if (!(segment.from == segment.to)) return;
    report.Add({segment.step, 0, 0}, [&] {
        return "line[" + std::to_string(segment.step) + "]..line[" +
               std::to_string(segment.step + 1) + "]: segment joins point " +
               std::to_string(segment.a) + " to itself";
    });
}

void DrawnOnce(const Figure& figure, const Figure::NewSegment& segment, Report& report) {
    // An end not yet in the figure has no segments, so this one cannot have been drawn before.
    if (segment.a < 0 || segment.b < 0) return;
    const int drawn = figure.Find(segment.a, segment.b);
    if (drawn < 0) return;
    report.Add({segment.step, 0, 0}, [&] {
        return "segment " + Name(segment.a, segment.b) + " is drawn twice (line[" +
               std::to_string(figure.Segments()[drawn].step) + "] and line[" +
               std::to_string(segment.step) + "])";
    });
}

void NoOverlap(const Figure& figure, const Figure::NewSegment& segment, Report& report) {
    const auto& points = figure.Points();
    const int index = NewIndex(figure);
    figure.ForEachSegmentNear(segment, [&](int s) {
        // The callback cannot end the walk, so once the report has stopped, the calls that remain
        // return at once.
        if (report.Stopped()) return;
        const Figure::Segment& old = figure.Segments()[s];
        const V c = points[old.a], d = points[old.b];
        if (!LevelValidator::Overlap(segment.from, segment.to, c, d)) return;
        LevelRules::Fault* fault = report.Add({s, index, 0}, [&] {
            return "segments " + LowHigh(old.a, old.b) + " and " + LowHigh(segment.a, segment.b) +
                   " overlap along a line";
        });
        // Add may return no fault to fill in, so the pointer is tested before the explanations are
        // added.
        if (fault == nullptr) return;
        // Along each other, each segment's ends lie inside the other: said by this fault.
        for (const auto& [end, at] :
             {std::pair{segment.a, segment.from}, {segment.b, segment.to}}) {
            // Say segment 0 joins points 0 (0,0) and 1 (2,0), and new segment 1 joins points 2
            // (1,0) and 3 (3,0). Point 2 lies inside segment 0, so the pair (0, 2) is recorded
            // here; the loop below finds point 1 inside segment 1 and records (1, 1). Messages
            // then leaves out the faults that say the same of these pairs.
            if (LevelValidator::StrictlyInside(c, d, at)) fault->explains.emplace_back(s, end);
        }
        for (const int end : {old.a, old.b}) {
            if (LevelValidator::StrictlyInside(segment.from, segment.to, points[end]))
                fault->explains.emplace_back(index, end);
        }
    });
}

// A point inside a segment hides where the stroke may turn.
void NoPointInsideForPoint(const Figure& figure, const Figure::NewPoint& point, Report& report) {
    // Compares a new point with the segments already drawn, while NoPointInside compares a new
    // segment with the points already there. Both are needed, since either the point or the
    // segment may come last.
    const auto& points = figure.Points();
    const auto& segments = figure.Segments();
    for (int s = 0; s < static_cast<int>(segments.size()) && !report.Stopped(); ++s) {
        if (!LevelValidator::StrictlyInside(points[segments[s].a], points[segments[s].b], point.at))
            continue;
        LevelRules::Fault* fault = report.Add({s, point.index, 0}, [&] {
            return "segment " + LowHigh(segments[s].a, segments[s].b) + " passes through " +
                   LevelValidator::Describe(point.index, point.at);
        });
        // Marks the fault with its segment and point, in the same order as the pairs in
        // `explains`, so that Messages can match them.
        if (fault != nullptr) fault->pointInside = {s, point.index};
    }
}

void NoPointInside(const Figure& figure, const Figure::NewSegment& segment, Report& report) {
    const auto& points = figure.Points();
    const int index = NewIndex(figure);
    figure.ForEachPointNear(segment, [&](int p) {
        // The segment's own ends are not strictly inside it, so they need no exception here.
        if (report.Stopped() ||
            !LevelValidator::StrictlyInside(segment.from, segment.to, points[p]))
            return;
        LevelRules::Fault* fault = report.Add({index, p, 0}, [&] {
            return "segment " + LowHigh(segment.a, segment.b) + " passes through " +
                   LevelValidator::Describe(p, points[p]);
        });
        if (fault != nullptr) fault->pointInside = {index, p};
    });
}

// Two segments leaving one point at a narrow angle are hard to tell apart under a finger.
void ClearAngles(const Figure& figure, const Figure::NewSegment& segment, Report& report) {
    const auto& points = figure.Points();
    const int index = NewIndex(figure);
    struct End {
        int index;
        V at;
        int far;  // the segment's other end
        V farAt;
    };
    // The new segment is looked at from both ends, since it may make a narrow angle with other
    // segments at either one.
    for (const End end : {End{segment.a, segment.from, segment.b, segment.to},
                          End{segment.b, segment.to, segment.a, segment.from}}) {
        // A new point has no other segments to make an angle with.
        if (end.index < 0) continue;
        for (const int s : figure.SegmentsAt(end.index)) {
            if (report.Stopped()) return;
            const int other = figure.OtherEnd(s, end.index);
            // Both directions are taken from the shared point. With that point at (0,0), a new
            // segment to (3,0) and an old one to (3,1) are about 18.4 degrees apart and are
            // reported; an old one to (1,1) is at 45 degrees and passes.
            const double angle = LevelValidator::AngleDegrees(Minus(end.farAt, end.at),
                                                              Minus(points[other], end.at));
            // Along each other is an overlap, which that rule names.
            if (angle >= LevelValidator::MIN_ANGLE_DEGREES ||
                LevelValidator::Overlap(end.at, end.farAt, end.at, points[other]))
                continue;
            // The shared point comes first in the place, so narrow angles at one point are listed
            // together.
            report.Add({end.index, s, index}, [&] {
                char degrees[32];
                std::snprintf(degrees, sizeof degrees, "%.1f", angle);
                return "segments " + Name(end.index, other) + " and " + Name(end.index, end.far) +
                       " meet at " + LevelValidator::Describe(end.index, end.at) + " at " +
                       degrees + " degrees (less than 30)";
            });
        }
    }
}

// A crossing exactly on a lattice spot reads as a point that is not there.
void NoCrossingAtASpot(const Figure& figure, const Figure::NewSegment& segment, Report& report) {
    const auto& points = figure.Points();
    const int index = NewIndex(figure);
    figure.ForEachSegmentNear(segment, [&](int s) {
        if (report.Stopped()) return;
        const V c = points[figure.Segments()[s].a], d = points[figure.Segments()[s].b];
        // Segments (0,0)-(2,2) and (0,2)-(2,0) cross at (1,1) and are reported; (0,0)-(1,1) and
        // (0,1)-(1,0) cross between spots and are not. No point is looked for at the crossing,
        // since one there would lie inside both segments, which is a fault of another rule.
        if (!LevelValidator::CrossAtLatticeSpot(c, d, segment.from, segment.to)) return;
        report.Add({s, index, 0}, [&] {
            return "segments " + Spots(c, d) + " and " + Spots(segment.from, segment.to) +
                   " cross at an empty lattice spot (it reads as a point)";
        });
    });
}
}  // namespace

// A row's position is its rule number, which is also the first sort key of the messages, so moving
// a row changes their order. The two rows marked true decide whether a segment is taken further;
// they stand before the other segment rules, so a segment drawn twice is not also reported as
// overlapping itself. A null entry means the rule has no check for that kind of piece.
const std::vector<LevelRules::Rule>& LevelRules::All() {
    static const std::vector<Rule> rules = {
        {"inside the grid", Play, false, InsideTheGrid, nullptr},
        {"one point a spot", Play, false, OnePointASpot, nullptr},
        {"two different ends", Play, true, nullptr, TwoEnds},
        {"each segment drawn once", Play, true, nullptr, DrawnOnce},
        {"no overlap along a line", Play, false, nullptr, NoOverlap},
        {"no point inside a segment", Play, false, NoPointInsideForPoint, NoPointInside},
        {"angles of 30 degrees or more", Play, false, nullptr, ClearAngles},
        {"no crossing at an empty lattice spot", Layout, false, nullptr, NoCrossingAtASpot},
    };
    return rules;
}

void LevelRules::CheckPoint(const FigureSoFar& figure, const FigureSoFar::NewPoint& point,
                            unsigned kinds, Report& report) {
    const std::vector<Rule>& rules = All();
    for (std::size_t i = 0; i < rules.size() && !report.Stopped(); ++i) {
        // Kinds are bits, so a caller can ask for Play, Layout or both in one call.
        if (rules[i].point == nullptr || (rules[i].kind & kinds) == 0) continue;
        // Set before the check runs, so that the faults it adds belong to this rule.
        report._rule = i;
        rules[i].point(figure, point, report);
    }
}

// Returns false when a deciding rule finds the segment at fault, and then runs no later rule.
// Those rules run even when their kind was not asked for: with Layout alone, a segment drawn twice
// still gives false, but nothing is added to the report.
bool LevelRules::CheckSegment(const FigureSoFar& figure, const FigureSoFar::NewSegment& segment,
                              unsigned kinds, Report& report) {
    const std::vector<Rule>& rules = All();
    for (std::size_t i = 0; i < rules.size() && !report.Stopped(); ++i) {
        const Rule& rule = rules[i];
        if (rule.segment == nullptr) continue;
        const bool asked = (rule.kind & kinds) != 0;
        if (!rule.decidesSegment) {
            if (!asked) continue;
            report._rule = i;
            rule.segment(figure, segment, report);
            continue;
        }
        // Run apart to see whether this rule found something; what it says counts only when
        // its kind was asked for.
        Report own(asked && report._keep);
        own._rule = i;
        rule.segment(figure, segment, own);
        if (!own.Any()) continue;
        if (asked) {
            // The faults are moved over without going through Add, so the flag has to be set by
            // hand.
            report._any = true;
            for (Fault& fault : own._faults) report._faults.push_back(std::move(fault));
        }
        return false;
    }
    return true;
}

void LevelRules::CheckStep(const FigureSoFar& figure, const FigureSoFar::NewSegment& segment,
                           unsigned kinds, Report& report) {
    // The figure does not change during the step, so the new points are numbered here. With 5
    // points in it and both ends new, `from` is checked as point 5 and `to` as point 6; if only
    // `to` is new, it is point 5.
    int next = static_cast<int>(figure.Points().size());
    if (segment.a < 0) CheckPoint(figure, {next++, segment.from}, kinds, report);
    // A step that stays on its point brings one point at most (and fails the segment checks).
    if (segment.b < 0 && !(segment.to == segment.from))
        CheckPoint(figure, {next, segment.to}, kinds, report);
    CheckSegment(figure, segment, kinds, report);
}

std::vector<std::string> LevelRules::Messages(std::vector<Fault> faults) {
    // The sort is stable, so faults with the same rule and place stay in the order they were
    // found.
    std::stable_sort(faults.begin(), faults.end(), [](const Fault& x, const Fault& y) {
        return std::tie(x.rule, x.place) < std::tie(y.rule, y.place);
    });
    // Gathered from all faults before any message is chosen, so an explanation counts wherever its
    // fault stands in the order.
    std::set<std::pair<int, int>> explained;
    for (const Fault& fault : faults)
        explained.insert(fault.explains.begin(), fault.explains.end());
    std::vector<std::string> messages;
    for (Fault& fault : faults) {
        // Only faults about a point inside a segment have a pair that is not negative, so no
        // others can be dropped. If an overlap explained (0, 2), the fault that segment 0 passes
        // through point 2 is left out.
        if (fault.pointInside.first >= 0 && explained.count(fault.pointInside)) continue;
        messages.push_back(std::move(fault.message));
    }
    return messages;
}
