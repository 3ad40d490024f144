/*
 * Runs LevelSolver on a level, blends what it measures into one score, and prints the measurements
 * as a line of text.
 */
#include "core/LevelGrader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/LevelSolver.h"

LevelGrader::Grade LevelGrader::Of(const ILevel& level) {
    const LevelSolver solver = LevelSolver::FromLevel(level);
    Grade g;
    g.segments = static_cast<int>(solver.Segments().size());
    g.points = solver.PointCount();
    g.forcedStart = solver.OddPointCount() == 2;
    g.crossings = solver.Crossings(level.Points());
    g.startPoints = static_cast<int>(solver.StartPoints().size());
    // The seed varies only with the segment count, so grading the same level again starts the
    // trials from the same seed.
    g.greedySuccess = solver.GreedySuccessRate(GREEDY_TRIALS, 0x5EED0000ULL + g.segments);
    // With no finish in all trials, count it as one finish more than we saw.
    const double p = std::max(g.greedySuccess, 1.0 / (GREEDY_TRIALS + 1));
    // A success rate of 0.25 gives 3 failures for each finish; no finish at all gives 400.
    g.deadEnds = (1.0 - p) / p;
    // The logarithm damps the dead ends: 3 of them add 6 to the score, 400 only about 26.
    g.score = 0.8 * g.segments + 0.3 * g.points + (g.forcedStart ? 3.0 : 0.0) + 0.8 * g.crossings +
              3.0 * std::log2(1.0 + g.deadEnds);
    return g;
}

std::string LevelGrader::Describe(const Grade& g) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer,
                  "%d segments, %d points, %s, %d crossings, %.1f dead ends: grade %.1f",
                  g.segments, g.points, g.forcedStart ? "forced start" : "free start", g.crossings,
                  g.deadEnds, g.score);
    return buffer;
}
