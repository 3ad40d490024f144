#pragma once
// Every preference key the game uses, in one place, so that writers and readers agree on the
// spelling. Defaults are those the readers pass when a key is absent.
#include <string>
#include <string_view>

class PrefKeys final {
  public:
    PrefKeys() = delete;

    // Progress and hints.
    static constexpr std::string_view Hints = "Hints";
    static constexpr int HintsDefault = 3;
    static constexpr std::string_view EnableAds = "EnableAds";
    static constexpr bool EnableAdsDefault = true;
    // Highest completed level of a series: the series id followed by this suffix.
    static constexpr std::string_view LevelCompleteSuffix = "_Level_Complete";
    static std::string LevelComplete(std::string_view levelId) {
        return std::string(levelId) + std::string(LevelCompleteSuffix);
    }
    // A daily puzzle solved: this prefix and the day (yyyymmdd), holding its stars.
    static constexpr std::string_view DailyPrefix = "Daily_";
    // Days solved in a row on their own day, and the last day counted (yyyymmdd).
    static constexpr std::string_view DailyStreak = "DailyStreak";
    static constexpr std::string_view DailyStreakDay = "DailyStreakDay";
    // The best stars (1..3) earned on a level: "Stars_" + series id + "_" + level number.
    static std::string Stars(std::string_view levelId, int lvl) {
        return "Stars_" + std::string(levelId) + "_" + std::to_string(lvl);
    }
    static constexpr std::string_view RankProgress = "RankProgress";
    static constexpr std::string_view CurrentRank = "CurrentRank";
    static constexpr std::string_view TotalGameCount = "TotalGameCount";

    // Application flow.
    static constexpr std::string_view FirstOpen = "FirstOpen";
    static constexpr std::string_view LastRewardTime = "LastRewardTime";
    static constexpr std::string_view LastRewardTimeDefault = "0";
    static constexpr std::string_view IsFirstTime = "IsFirstTime";

    // Settings.
    static constexpr std::string_view Vibration = "Vibration";
    static constexpr std::string_view IsSoundEnable = "IsSoundEnable";
    static constexpr std::string_view IsMusicEnable = "IsMusicEnable";

    // The item in use of each shop catalogue (its id); each item also keeps its own key.
    static constexpr std::string_view Theme = "Theme";
    static constexpr std::string_view Pen = "Pen";
    static constexpr std::string_view Line = "Line";

    // Ads, notifications, review prompt and identifiers.
    static constexpr std::string_view ConsentActive = "ConsentActive";
    static constexpr std::string_view InterView = "InterView";
    static constexpr std::string_view RewardView = "RewardView";
    static constexpr std::string_view PostNotiFlag = "post_noti_flag";
    static constexpr std::string_view LastId = "LastId";
    static constexpr std::string_view Rated = "Rated";
    static constexpr std::string_view RatingNextMinCount = "Rating_NEXT_MIN_COUNT";
};
