#pragma once
// The stored counts of interstitials closed ("InterView") and rewards earned ("RewardView"), and
// the counts that are reported as milestones.
#include <string_view>

namespace Korvo::Applovin {

class AdViewCounter final {
  public:
    AdViewCounter() = delete;
    // 1 when the key is absent, else its value + 1; stored and returned.
    static int Increment(std::string_view key);
    static bool IsInterMilestone(int views);   // 3, 5, 7, 10, 12, 15
    static bool IsRewardMilestone(int views);  // 3, 5, 7, 10
};

}  // namespace Korvo::Applovin
