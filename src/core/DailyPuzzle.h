#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/LevelJob.h"
#include "core/LevelValidator.h"

// One level a calendar day, made on the device from the date alone, so every player meets the
// same figure on the same day. It gets harder through the week: Monday's is easy, Sunday's the
// hardest. No daily repeats a shipped figure or a library figure.
class DailyPuzzle final {
  public:
    static constexpr std::uint64_t SEED = 0xDA117ULL;
    static constexpr int CANDIDATES = 12;
    static constexpr int FIRST_YEAR = 2000;
    static constexpr int LAST_YEAR = 2199;

    struct Date {
        int year = 0, month = 0, day = 0;
        friend bool operator==(const Date&, const Date&) = default;
    };

    DailyPuzzle(const std::vector<Level>& normal, const std::vector<Level>& special,
                int rows = LevelValidator::DEFAULT_ROWS);

    // A real calendar date between FIRST_YEAR and LAST_YEAR.
    static bool IsValid(Date date);
    // 0 = Monday .. 6 = Sunday.
    static int Weekday(Date date);
    // The day after.
    static Date Next(Date date);
    // yyyymmdd: the day's number (its level number and its preference key).
    static int Number(Date date) { return date.year * 10000 + date.month * 100 + date.day; }
    static Date FromNumber(int number) {
        return {number / 10000, number / 100 % 100, number % 100};
    }
    // "yyyy-mm-dd" into a date; false when it is not a valid one.
    static bool Parse(const std::string& text, Date& date);
    // The grade a day aims at: from about 12 on Monday to about 36 on Sunday.
    static double TargetGrade(int weekday);

    // The making of the day's level (the date must be valid).
    LevelJob Start(Date date) const;

  private:
    int _rows;
    LevelJob::Keys _refused;
};
