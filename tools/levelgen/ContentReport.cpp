/*
 * Turns lists of levels into text tables for judging how a series climbs. Grade runs the grader
 * and the layout measures once over every level and keeps the results in vectors parallel to the
 * levels, so index i means the same level in all three. Render, Summary and CompareSpecials only
 * read those vectors, so a Series has to come from Grade or have grades and layouts as long as its
 * levels. They return strings and leave the printing to the caller.
 */
#include "ContentReport.h"

#include <algorithm>
#include <cstdio>

namespace {
struct Stat {
    double sum = 0;
    // The bounds start far out so that the first Add replaces both. With n at 0 they still hold
    // these sentinels, and only Mean copes with an empty Stat.
    double lo = 1e300;
    double hi = -1e300;
    int n = 0;
    void Add(double v) {
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ++n;
    }
    double Mean() const { return n ? sum / n : 0; }
};

std::string Format(const char* pattern, double a, double b, double c) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}
}  // namespace

ContentReport::Series ContentReport::Grade(std::string name, std::vector<Level> levels) {
    Series series{std::move(name), std::move(levels), {}, {}};
    for (const Level& l : series.levels) {
        series.grades.push_back(LevelGrader::Of(l));
        series.layouts.push_back(LevelValidator::MeasureLayout(l));
    }
    return series;
}

std::string ContentReport::Render(const Series& s, int block) {
    std::string out = s.name + ": " + std::to_string(s.levels.size()) + " levels\n";
    out +=
        "levels    segments        points          grade              forced  cross  named  "
        "off-x  off-y  crowded  spot-x  symm  mean grade\n";
    // The best single grade sets the bar scale, so bar lengths compare only within one series; the
    // floor of 1 keeps the later division away from zero.
    double top = 1;
    for (const auto& g : s.grades) top = std::max(top, g.score);
    // The step must be positive for the loop to advance. The last block may be short, as 1-25 and
    // 26-30 for 30 levels.
    for (std::size_t from = 0; from < s.levels.size(); from += block) {
        const std::size_t to = std::min(s.levels.size(), from + block);
        Stat segments, points, grade, crossings;
        int forced = 0;
        int named = 0, offX = 0, offY = 0, crowded = 0, spot = 0, symmetric = 0;
        for (std::size_t i = from; i < to; ++i) {
            const auto& layout = s.layouts[i];
            named += !s.levels[i].Name().empty();
            offX += layout.offCentreX;
            offY += layout.offCentreY;
            crowded += layout.crowded;
            spot += layout.emptySpotCrossings > 0;
            symmetric += layout.symmetric;
            const auto& g = s.grades[i];
            segments.Add(g.segments);
            points.Add(g.points);
            grade.Add(g.score);
            crossings.Add(g.crossings);
            forced += g.forcedStart;
        }
        char head[32];
        // The row label shows level numbers, not positions, so with ten to a block a range
        // starting at 51 is labelled 51-60.
        std::snprintf(head, sizeof head, "%3d-%-3d  ", s.levels[from].LevelNo(),
                      s.levels[to - 1].LevelNo());
        char tail[96];
        std::snprintf(tail, sizeof tail, "  %4.0f%%  %5.1f  %5d  %5d  %5d  %7d  %6d  %4d  ",
                      100.0 * forced / (to - from), crossings.Mean(), named, offX, offY, crowded,
                      spot, symmetric);
        // A block averaging 6 where the top grade is 12 gives 6 / 12 * 30 + 0.5 = 15.5, cut to 15
        // marks; 30 is the longest bar.
        const int bar = static_cast<int>(grade.Mean() / top * 30 + 0.5);
        out += head;
        out += Format("%4.1f (%2.0f-%2.0f)    ", segments.Mean(), segments.lo, segments.hi);
        out += Format("%4.1f (%2.0f-%2.0f)    ", points.Mean(), points.lo, points.hi);
        out += Format("%4.1f (%4.1f-%4.1f)", grade.Mean(), grade.lo, grade.hi);
        out += tail + std::string(bar, '#') + "\n";
    }
    return out;
}

std::string ContentReport::CompareSpecials(const Series& normal, const Series& special, int every) {
    int above = 0;
    int compared = 0;
    // Special level k stands at place (k + 1) * every: with every = 5, the first is held against
    // normal levels 3 to 7, clipped to those that exist, and has to beat the best of them.
    for (std::size_t k = 0; k < special.levels.size(); ++k) {
        const int at = static_cast<int>(k + 1) * every;
        double bar = -1;
        for (int n = std::max(1, at - 2); n <= at + 2; ++n) {
            if (n <= static_cast<int>(normal.grades.size()))
                bar = std::max(bar, normal.grades[n - 1].score);
        }
        // No normal level lies around this place, so the special level has nothing to beat and is
        // not counted as compared.
        if (bar < 0) continue;
        ++compared;
        above += special.grades[k].score > bar;
    }
    // Each special level against the normal level just before its tile.
    int atLeast = 0;
    for (std::size_t k = 0; k < special.levels.size(); ++k) {
        const int before = static_cast<int>(k + 1) * every;
        if (before > static_cast<int>(normal.grades.size())) continue;
        atLeast += special.grades[k].score >= normal.grades[before - 1].score;
    }
    return "special levels graded above the normal levels around their place (±2): " +
           std::to_string(above) + " of " + std::to_string(compared) + "\n" +
           "special levels graded at least as the normal level before their tile: " +
           std::to_string(atLeast) + " of " + std::to_string(compared) + "\n";
}

std::string ContentReport::Summary(const Series& s) {
    const int n = static_cast<int>(s.levels.size());
    if (n == 0) return s.name + ": no levels\n";
    int named = 0, symmetric = 0, offX = 0, offY = 0, crowded = 0, spot = 0;
    std::string bare;  // blocks of five without a figure
    int bareCount = 0;
    for (int i = 0; i < n; ++i) {
        named += !s.levels[i].Name().empty();
        symmetric += s.layouts[i].symmetric;
        offX += s.layouts[i].offCentreX;
        offY += s.layouts[i].offCentreY;
        crowded += s.layouts[i].crowded;
        spot += s.layouts[i].emptySpotCrossings > 0;
    }
    for (int from = 0; from < n; from += 5) {
        bool any = false;
        for (int i = from; i < std::min(n, from + 5); ++i) any |= !s.levels[i].Name().empty();
        // Only the first six bare ranges are spelled out, while the count covers them all; 12
        // levels split into 1-5, 6-10 and 11-12.
        if (!any) {
            ++bareCount;
            if (bareCount <= 6)
                bare +=
                    " " + std::to_string(from + 1) + "-" + std::to_string(std::min(n, from + 5));
        }
    }
    auto meanSegments = [&](int from, int to) {
        double sum = 0;
        for (int i = from; i < to; ++i) sum += s.grades[i].segments;
        return to > from ? sum / (to - from) : 0.0;
    };
    // Under 50 levels the two blocks overlap, and at 25 or fewer they are the same levels, so both
    // means agree.
    const int block = std::min(n, BLOCK);
    const double first = meanSegments(0, block);
    const double last = meanSegments(n - block, n);
    char buffer[512];
    // The joined list is a temporary that lives until this whole call ends, so its c_str() stays
    // valid here; text past 511 characters would be cut.
    std::snprintf(buffer, sizeof buffer,
                  "%s: %d figures of %d levels (%.0f%%), blocks of five without a figure: %d%s\n"
                  "%s: %d symmetric (%.0f%%); off centre %d sideways, %d up/down; %d crowded; %d "
                  "with segments crossing at an empty lattice spot\n"
                  "%s: first %d levels %.1f segments on average, last %d %.1f (%.2fx)\n",
                  s.name.c_str(), named, n, 100.0 * named / n, bareCount,
                  bareCount ? (":" + bare + (bareCount > 6 ? " ..." : "")).c_str() : "",
                  s.name.c_str(), symmetric, 100.0 * symmetric / n, offX, offY, crowded, spot,
                  s.name.c_str(), block, first, block, last, first > 0 ? last / first : 0.0);
    return buffer;
}
