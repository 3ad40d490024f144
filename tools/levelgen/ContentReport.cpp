#include "ContentReport.h"

#include <algorithm>
#include <cstdio>

namespace {
struct Stat {
    double sum = 0;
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
    Series series{std::move(name), std::move(levels), {}};
    for (const Level& l : series.levels) series.grades.push_back(LevelGrader::Of(l));
    return series;
}

std::string ContentReport::Render(const Series& s) {
    std::string out = s.name + ": " + std::to_string(s.levels.size()) + " levels\n";
    out +=
        "levels    segments        points          grade              forced  cross  mean grade\n";
    double top = 1;
    for (const auto& g : s.grades) top = std::max(top, g.score);
    for (std::size_t from = 0; from < s.levels.size(); from += BLOCK) {
        const std::size_t to = std::min(s.levels.size(), from + BLOCK);
        Stat segments, points, grade, crossings;
        int forced = 0;
        for (std::size_t i = from; i < to; ++i) {
            const auto& g = s.grades[i];
            segments.Add(g.segments);
            points.Add(g.points);
            grade.Add(g.score);
            crossings.Add(g.crossings);
            forced += g.forcedStart;
        }
        char head[32];
        std::snprintf(head, sizeof head, "%3d-%-3d  ", s.levels[from].LevelNo(),
                      s.levels[to - 1].LevelNo());
        char tail[48];
        std::snprintf(tail, sizeof tail, "  %4.0f%%  %5.1f  ", 100.0 * forced / (to - from),
                      crossings.Mean());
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
    for (std::size_t k = 0; k < special.levels.size(); ++k) {
        const int at = static_cast<int>(k + 1) * every;
        double bar = -1;
        for (int n = std::max(1, at - 2); n <= at + 2; ++n) {
            if (n <= static_cast<int>(normal.grades.size()))
                bar = std::max(bar, normal.grades[n - 1].score);
        }
        if (bar < 0) continue;
        ++compared;
        above += special.grades[k].score > bar;
    }
    return "special levels graded above the normal levels around their place (±2): " +
           std::to_string(above) + " of " + std::to_string(compared) + "\n";
}
