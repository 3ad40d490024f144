#pragma once
// The rules a figure keeps, in one list. Each rule is a named check of a new point or a new
// segment against the figure drawn so far (FigureSoFar). The validator runs the list over a
// level (every point, then every segment of its line in order) and words what it finds; the
// figure builder runs it on each step of its walk and takes only a step nothing is found against.
// A new rule is one entry in the list (LevelRules.cpp).
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/FigureSoFar.h"

class LevelRules final {
  public:
    LevelRules() = delete;

    // What breaking a rule costs. Play: the level cannot be shown or played right (the validator's
    // Check). Layout: it plays, but reads badly on the board (CheckLayout; the game loads such a
    // level with a warning, the level tools refuse it).
    enum Kind : unsigned { Play = 1, Layout = 2, Every = Play | Layout };

    // One thing found against a rule.
    struct Fault {
        std::size_t rule = 0;  // its place in the list
        // Where in the figure, for reporting in a steady order: the indices the fault is about.
        std::array<int, 3> place{};
        std::string message;
        // A point lying inside a segment, as (segment, point), when the fault says just that.
        std::pair<int, int> pointInside{-1, -1};
        // Such (segment, point) findings this fault already explains (an overlap hides the ends
        // of the segments along each other), which are then not reported again.
        std::vector<std::pair<int, int>> explains;
    };

    // Collects the faults found, or (for the builder) only whether there was one, in which case
    // the rules stop at the first and never build a message.
    class Report final {
      public:
        explicit Report(bool keepFaults) : _keep(keepFaults) {}
        bool Any() const { return _any; }
        // A check may stop looking: nothing more is wanted.
        bool Stopped() const { return _any && !_keep; }
        const std::vector<Fault>& Faults() const { return _faults; }
        std::vector<Fault> TakeFaults() { return std::move(_faults); }

        // Records a fault at `place`; say() gives its message, asked for only when faults are
        // kept. Returns the fault to add to, or null.
        template <class Say>
        Fault* Add(std::array<int, 3> place, Say say) {
            _any = true;
            if (!_keep) return nullptr;
            _faults.push_back({_rule, place, say(), {-1, -1}, {}});
            return &_faults.back();
        }

      private:
        friend class LevelRules;
        bool _keep;
        bool _any = false;
        std::size_t _rule = 0;
        std::vector<Fault> _faults;
    };

    using PointCheck = void (*)(const FigureSoFar&, const FigureSoFar::NewPoint&, Report&);
    using SegmentCheck = void (*)(const FigureSoFar&, const FigureSoFar::NewSegment&, Report&);
    struct Rule {
        const char* name;
        Kind kind;
        // A step that fails this rule is no new segment at all (its ends are one point, or it is
        // drawn already): it joins no figure and the rules after it do not judge it. Such a rule
        // runs whatever kinds are asked for, and comes before every other segment rule.
        bool decidesSegment;
        PointCheck point;  // null: the rule says nothing about points
        SegmentCheck segment;
    };
    static const std::vector<Rule>& All();

    // Runs the point checks of the rules of `kinds` on a point joining the figure.
    static void CheckPoint(const FigureSoFar& figure, const FigureSoFar::NewPoint& point,
                           unsigned kinds, Report& report);
    // Runs the segment checks of the rules of `kinds` on a segment joining the figure; false when
    // the step is no new segment (see Rule::decidesSegment).
    static bool CheckSegment(const FigureSoFar& figure, const FigureSoFar::NewSegment& segment,
                             unsigned kinds, Report& report);

    // A step of a walk joining the figure: the checks of the points it brings, then those of the
    // segment.
    static void CheckStep(const FigureSoFar& figure, const FigureSoFar::NewSegment& segment,
                          unsigned kinds, Report& report);

    // The messages of `faults`, those explained by another fault left out, in the order of the
    // list and then of the places in the figure.
    static std::vector<std::string> Messages(std::vector<Fault> faults);
};
