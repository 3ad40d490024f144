/*
 * Turns a calendar date into the settings of one generated level, seeding its random streams from
 * the date's number. The constructor gathers the shape keys of the shipped and library levels
 * once, and Start hands them to each LevelJob as figures to refuse. Start does not check its date,
 * so Parse or IsValid has to come first.
 */
#include "core/DailyPuzzle.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/FigureLibrary.h"
#include "core/LevelSearch.h"
#include "core/Random.h"

namespace {
constexpr std::uint64_t kShapeStream = 1;
constexpr std::uint64_t kSearchStream = 2;

// The month indexes the table, so it must be 1 to 12; IsValid tests that before calling here.
// February has 28 days in 1900 and 29 in 2000.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
}  // namespace

DailyPuzzle::DailyPuzzle(const std::vector<Level>& normal, const std::vector<Level>& special,
                         int rows)
    : _rows(rows) {
    const std::vector<Level> library = FigureLibrary::All(rows);
    const std::vector<Level> reserve = FigureLibrary::Reserve(rows);
    _refused = LevelJob::KeysOf({&normal, &special, &library, &reserve});
}

bool DailyPuzzle::IsValid(Date date) {
    return date.year >= FIRST_YEAR && date.year <= LAST_YEAR && date.month >= 1 &&
           date.month <= 12 && date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

int DailyPuzzle::Weekday(Date date) {
    // Days since 1970-01-01 (a Thursday), from the civil calendar.
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (date.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + date.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = static_cast<long>(era) * 146097 + doe - 719468;
    // Day 0 is a Thursday, so adding 3 gives 3 with Monday as 0. The second modulo keeps days
    // before 1970 from giving a negative weekday.
    return static_cast<int>(((days + 3) % 7 + 7) % 7);
}

DailyPuzzle::Date DailyPuzzle::Next(Date date) {
    if (++date.day > DaysInMonth(date.year, date.month)) {
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
    return date;
}

bool DailyPuzzle::Parse(const std::string& text, Date& date) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // The %c must find nothing: "2024-05-1x" has the right length and dashes but converts four
    // items, so it is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    date = {y, m, d};
    return IsValid(date);
}

double DailyPuzzle::TargetGrade(int weekday) {
    return 12.0 + 4.0 * weekday;
}

LevelJob DailyPuzzle::Start(Date date) const {
    const int number = Number(date);
    const int weekday = Weekday(date);
    // The order of the draws from shape is part of the result: adding or moving one changes what a
    // given date produces.
    Random shape(Random::Mix(SEED, kShapeStream, static_cast<std::uint64_t>(number)));
    const double target = TargetGrade(weekday) + (shape.Real() - 0.5);
    LevelSearch::Recipe recipe;
    recipe.stream = Random::Mix(SEED, kSearchStream, static_cast<std::uint64_t>(number));
    recipe.segments = LevelSearch::SegmentsForGrade(target);
    // The chance rises from 0.4 on Monday to 0.7 on Sunday.
    recipe.forcedShare = shape.Chance(0.4 + 0.05 * weekday) ? 1.0 : 0.0;
    recipe.symmetric = shape.Chance(0.72);
    recipe.candidates = CANDIDATES;
    const auto& icons = LevelValidator::KnownIcons();
    return LevelJob(_refused, {}, recipe, target, _rows, number,
                    icons[static_cast<std::size_t>(weekday) % icons.size()]);
}
