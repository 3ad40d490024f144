#pragma once
// The player's daily puzzles: which days are solved ("Daily_<yyyymmdd>", the stars earned: 3,
// until levels earn stars) and the streak of consecutive days solved on their own day
// ("DailyStreak", with the day it last grew under "DailyStreakDay"). Today is the local date of
// the engine's clock. Like the daily reward, a clock set back earns nothing: a day at or before
// the last counted one never grows the streak again.
#include <string>

#include "core/DailyPuzzle.h"

namespace Korvo::Strakka {

class DailyProgress final {
  public:
    // The most a solve earns (no hint, no restart or undo).
    static constexpr int kStars = 3;

    DailyProgress() = delete;

    static DailyPuzzle::Date Today();
    static std::string Key(DailyPuzzle::Date day);
    // The stars stored for the day; 0 when unsolved.
    static int Stars(DailyPuzzle::Date day);
    static bool IsSolved(DailyPuzzle::Date day) { return Stars(day) > 0; }
    // Today's puzzle and any day before it can be played; later days cannot.
    static bool IsPlayable(DailyPuzzle::Date day);

    // The streak as it stands today: the stored one while its last day is today or yesterday,
    // 0 once a day was missed.
    static int Streak();
    // Records a solve of `day`'s puzzle: its best stars (1..3), and the streak when the day is
    // today.
    static void Complete(DailyPuzzle::Date day, int stars = kStars);

    // "2027-01-04"
    static std::string IsoDate(DailyPuzzle::Date day);
    // "MON 4 JAN"
    static std::string ShortDate(DailyPuzzle::Date day);
    // "4 jan"
    static std::string DayMonth(DailyPuzzle::Date day);
    // "JANUARY 2027"
    static std::string MonthTitle(int year, int month);

  private:
    // The last day the streak grew, or none (a missing or broken value, the latter logged).
    static bool LastStreakDay(DailyPuzzle::Date& day);
};

}  // namespace Korvo::Strakka
