/*
 * Keeps a running view count per key in PrefManager and tests counts against fixed milestones,
 * matching exact values, so past the last one nothing qualifies.
 */
#include "monetization/AdViewCounter.h"

#include "progress/PrefManager.h"

namespace Korvo::Applovin {

int AdViewCounter::Increment(std::string_view key) {
    const int next = PrefManager::HasKey(key) ? PrefManager::GetCount(key, 0) + 1 : 1;
    PrefManager::SetInt(key, next);
    return next;
}

bool AdViewCounter::IsInterMilestone(int v) {
    return v == 3 || v == 5 || v == 7 || v == 10 || v == 12 || v == 15;
}

bool AdViewCounter::IsRewardMilestone(int v) {
    return v == 3 || v == 5 || v == 7 || v == 10;
}

}  // namespace Korvo::Applovin
