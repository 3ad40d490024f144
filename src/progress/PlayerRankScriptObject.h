#pragma once
// The rank ladder, lowest rank first, and the player's place on it (kept in the preference
// store). Every 100 points of progress promote the player one rank.
#include <vector>

#include "progress/PlayerRank.h"

// What one grant of points did, for the rank board to show: the bar runs from `start` to
// `target` (past 100 when it promoted), from the rank `rankBefore`.
struct RankGrant {
    float start = 0.f;
    float target = 0.f;
    int rankBefore = 0;
};

class PlayerRankScriptObject final {
  public:
    static constexpr int PointsPerRank = 100;

    std::vector<::PlayerRank> ranks;

    // The stored progress inside the rank, read as 0..99.
    int RankProgress() const;
    // Stores the progress, promoting once per 100 points. At the last rank of the ladder the
    // player stays there with the progress held just below a promotion, so the rank shown always
    // exists.
    void SetRankProgress(int value);
    // The stored rank, read as an index of the ladder.
    int CurrentRank() const;
    void SetCurrentRank(int value);
    // Adds `points` to the progress (promoting) and says what changed.
    RankGrant Grant(int points);
    // The points a solved normal level grants, for the highest completed normal level.
    static int LevelPoints(int highestCompleted) { return highestCompleted <= 20 ? 10 : 5; }
    // The current rank; a stored index outside the ladder reads as its nearest end. Null for an
    // empty ladder.
    const ::PlayerRank* PlayerRank() const;
};
