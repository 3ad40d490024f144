#pragma once

#include <cstdint>
#include <string>

#include "core/ILevel.h"

// Measures how hard a level is. The grade grows with the segments and points to trace, a forced
// start (two odd points), segments that cross without meeting, and how often a player who picks
// any undrawn segment at random runs into a dead end.
class LevelGrader final {
  public:
    struct Grade {
        int segments = 0;
        int points = 0;
        bool forcedStart = false;
        int crossings = 0;
        int startPoints = 0;
        double greedySuccess = 0.0;  // share of random greedy attempts that finish
        double deadEnds = 0.0;       // expected dead ends before a greedy player finishes
        double score = 0.0;
    };

    // Trials of the greedy player; the seed keeps grades reproducible.
    static constexpr int GREEDY_TRIALS = 400;

    static Grade Of(const ILevel& level);

    // "23 segments, 14 points, forced start, 4 crossings, 3.1 dead ends: grade 41.2"
    static std::string Describe(const Grade& grade);
};
