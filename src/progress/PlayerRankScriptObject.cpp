/*
 * Keeps the player's rank and the progress inside it as two stored preferences, and carries
 * progress over into promotions. Grant reads both before SetRankProgress changes them, so the
 * caller can show the step from old to new.
 */
#include "progress/PlayerRankScriptObject.h"

#include <algorithm>

#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

int PlayerRankScriptObject::RankProgress() const {
    return PrefManager::GetCount(PrefKeys::RankProgress, 0, PointsPerRank - 1);
}

// With 250 points at rank 3 of a longer ladder, two rounds of the loop give rank 5 and progress
// 50. At the last rank 130 is cut to 99. The rank is never lowered here.
void PlayerRankScriptObject::SetRankProgress(int value) {
    const int lastRank = static_cast<int>(ranks.size()) - 1;
    const int rankBefore = CurrentRank();
    int rank = rankBefore;
    while (value >= PointsPerRank) {
        if (rank >= lastRank) {
            value = PointsPerRank - 1;
            break;
        }
        ++rank;
        value -= PointsPerRank;
    }
    if (rank != rankBefore) SetCurrentRank(rank);
    PrefManager::SetInt(PrefKeys::RankProgress, value);
}

int PlayerRankScriptObject::CurrentRank() const {
    return PrefManager::GetCount(PrefKeys::CurrentRank, 0, static_cast<int>(ranks.size()) - 1);
}

void PlayerRankScriptObject::SetCurrentRank(int value) {
    PrefManager::SetInt(PrefKeys::CurrentRank, value);
}

RankGrant PlayerRankScriptObject::Grant(int points) {
    RankGrant grant;
    grant.start = static_cast<float>(RankProgress());
    // Not wrapped at 100: progress 95 and 10 points give a target of 105, while the stored
    // progress becomes 5 one rank up.
    grant.target = grant.start + static_cast<float>(points);
    grant.rankBefore = CurrentRank();
    SetRankProgress(RankProgress() + points);
    return grant;
}

const ::PlayerRank* PlayerRankScriptObject::PlayerRank() const {
    if (ranks.empty()) return nullptr;
    const int index = std::clamp(CurrentRank(), 0, static_cast<int>(ranks.size()) - 1);
    return &ranks[static_cast<std::size_t>(index)];
}
