/*
 * Keeps the solved days and the streak in the preferences and turns dates into text. Days are
 * compared as yyyymmdd numbers, where the year fills the highest digits, so integer order is date
 * order. Complete stores the stars for any valid day and then updates the streak only for today's
 * puzzle. Streak writes nothing: after a missed day it reports 0, while the old count stays stored
 * until the next counted solve replaces it with 1. The text methods with month names need a month
 * from 1 to 12.
 */
#include "progress/DailyProgress.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "progress/PrefKeys.h"
#include "progress/PrefManager.h"

namespace Korvo::Strakka {
namespace {

const char* kDays[7] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
const char* kMonths[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                           "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// The calendar step is left to DateTime, so month and year ends come out right: 1 March 2027 gives
// 28 February, and 1 January 2027 gives 31 December 2026.
DailyPuzzle::Date Yesterday(DailyPuzzle::Date today) {
    const engine::DateTime before =
        engine::DateTime(today.year, today.month, today.day).AddDays(-1);
    return {before.Year(), before.Month(), before.Day()};
}

}  // namespace

DailyPuzzle::Date DailyProgress::Today() {
    const engine::DateTime now = engine::DateTime::Now();
    return {now.Year(), now.Month(), now.Day()};
}

std::string DailyProgress::Key(DailyPuzzle::Date day) {
    return std::string(PrefKeys::DailyPrefix) + std::to_string(DailyPuzzle::Number(day));
}

int DailyProgress::Stars(DailyPuzzle::Date day) {
    // Stored values outside the range are pulled into it: 7 reads as 3 stars, and -1 as unsolved.
    return std::clamp(PrefManager::GetInt(Key(day), 0), 0, kStars);
}

bool DailyProgress::IsPlayable(DailyPuzzle::Date day) {
    return DailyPuzzle::IsValid(day) && DailyPuzzle::Number(day) <= DailyPuzzle::Number(Today());
}

// `day` is also overwritten when the stored value is broken, so callers may use it only after a
// true result.
bool DailyProgress::LastStreakDay(DailyPuzzle::Date& day) {
    if (!PrefManager::HasKey(PrefKeys::DailyStreakDay)) return false;
    const int stored = PrefManager::GetInt(PrefKeys::DailyStreakDay, 0);
    day = DailyPuzzle::FromNumber(stored);
    if (DailyPuzzle::IsValid(day)) return true;
    engine::Log::Warning("Preference \"" + std::string(PrefKeys::DailyStreakDay) +
                         "\": " + std::to_string(stored) +
                         " is not a day (yyyymmdd); the streak starts again");
    return false;
}

int DailyProgress::Streak() {
    DailyPuzzle::Date last;
    if (!LastStreakDay(last)) return 0;
    const DailyPuzzle::Date today = Today();
    // A negative stored count reads as 0.
    const int streak = std::max(0, PrefManager::GetInt(PrefKeys::DailyStreak, 0));
    // A last day after today (the clock was set back) still shows the streak it earned.
    if (DailyPuzzle::Number(last) >= DailyPuzzle::Number(Yesterday(today))) return streak;
    return 0;
}

void DailyProgress::Complete(DailyPuzzle::Date day, int stars) {
    if (!DailyPuzzle::IsValid(day)) return;
    // A solve earns at least one star, because 0 would leave the day unsolved.
    stars = std::clamp(stars, 1, kStars);
    // Only a better result is written: a replay worth 1 star leaves a stored 3 alone.
    if (Stars(day) < stars) PrefManager::SetInt(Key(day), stars);
    const DailyPuzzle::Date today = Today();
    // Only today's puzzle, solved today, counts for the streak.
    if (!(day == today)) return;
    DailyPuzzle::Date last;
    const bool counted = LastStreakDay(last);
    // Today or a later day already counted: a second solve, or a clock set back.
    if (counted && DailyPuzzle::Number(last) >= DailyPuzzle::Number(today)) return;
    // With a stored streak of 4 last counted on 3 January, a solve on 4 January makes it 5. Had
    // the last day been 2 January, it would start at 1.
    const bool continues = counted && last == Yesterday(today);
    const int streak =
        continues ? std::max(0, PrefManager::GetInt(PrefKeys::DailyStreak, 0)) + 1 : 1;
    PrefManager::SetInt(PrefKeys::DailyStreak, streak);
    PrefManager::SetInt(PrefKeys::DailyStreakDay, DailyPuzzle::Number(today));
}

std::string DailyProgress::IsoDate(DailyPuzzle::Date day) {
    // A date with a four-digit year takes 10 characters and the terminator; snprintf cuts longer
    // text to fit the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

std::string DailyProgress::ShortDate(DailyPuzzle::Date day) {
    // The weekday is an index into kDays, so Monday has to be 0 and Sunday 6.
    return std::string(kDays[DailyPuzzle::Weekday(day)]) + " " + std::to_string(day.day) + " " +
           std::string(kMonths[day.month - 1]).substr(0, 3);
}

std::string DailyProgress::DayMonth(DailyPuzzle::Date day) {
    std::string month = std::string(kMonths[day.month - 1]).substr(0, 3);
    // Shifts each capital by the fixed distance between the cases, which works because the month
    // names hold only the letters A to Z.
    for (char& c : month) c = static_cast<char>(c - 'A' + 'a');
    return std::to_string(day.day) + " " + month;
}

std::string DailyProgress::MonthTitle(int year, int month) {
    // Months count from 1 and the table from 0, so December reads entry 11.
    return std::string(kMonths[month - 1]) + " " + std::to_string(year);
}

}  // namespace Korvo::Strakka
