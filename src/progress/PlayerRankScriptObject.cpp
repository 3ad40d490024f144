#include "progress/PlayerRankScriptObject.h"

#include <algorithm>

#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

int PlayerRankScriptObject::RankProgress() const {
    return PrefManager::GetInt(PrefKeys::RankProgress, 0);
}

void PlayerRankScriptObject::SetRankProgress(int value) {
    PrefManager::SetInt(PrefKeys::RankProgress, value);
    const int lastRank = static_cast<int>(ranks.size()) - 1;
    while (RankProgress() >= PointsPerRank) {
        if (CurrentRank() >= lastRank) {
            PrefManager::SetInt(PrefKeys::RankProgress, PointsPerRank - 1);
            break;
        }
        SetCurrentRank(CurrentRank() + 1);
        PrefManager::SetInt(PrefKeys::RankProgress, RankProgress() - PointsPerRank);
    }
}

int PlayerRankScriptObject::CurrentRank() const {
    return PrefManager::GetInt(PrefKeys::CurrentRank, 0);
}

void PlayerRankScriptObject::SetCurrentRank(int value) {
    PrefManager::SetInt(PrefKeys::CurrentRank, value);
}

const ::PlayerRank* PlayerRankScriptObject::PlayerRank() const {
    if (ranks.empty()) return nullptr;
    const int index = std::clamp(CurrentRank(), 0, static_cast<int>(ranks.size()) - 1);
    return &ranks[static_cast<std::size_t>(index)];
}
