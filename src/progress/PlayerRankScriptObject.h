#pragma once
// The rank ladder, lowest rank first, and the player's place on it (kept in the preference
// store). Every 100 points of progress promote the player one rank.
#include <vector>

#include "progress/PlayerRank.h"

class PlayerRankScriptObject final {
  public:
    static constexpr int PointsPerRank = 100;

    std::vector<::PlayerRank> ranks;

    int RankProgress() const;
    // Stores the progress, then promotes once per 100 points. At the last rank of the ladder the
    // player stays there with the progress held just below a promotion, so the rank shown always
    // exists.
    void SetRankProgress(int value);
    int CurrentRank() const;
    void SetCurrentRank(int value);
    // The current rank; a stored index outside the ladder reads as its nearest end. Null for an
    // empty ladder.
    const ::PlayerRank* PlayerRank() const;
};
