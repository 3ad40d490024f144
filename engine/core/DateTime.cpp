/*
 * Converts between tick counts and calendar fields. Two helpers map a civil date to a day number
 * and back, and the constructor and the field getters go through them. The current time comes from
 * the running engine's clock, or from the system clock when there is no engine.
 */
#include "engine/core/DateTime.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Days from 0001-01-01 to the given civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Howard Hinnant's algorithm, shifted so that 0001-01-01 is day 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    // Years are counted from March, so the leap day falls at the end of a year. For 0001-01-01, y
    // becomes 0, doy and doe are 306, and 306 - 719468 + 719162 gives day 0.
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysFrom1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return daysFrom1970 + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}

// The inverse of DaysFromCivil. Day 0 gives z = 306, yoe = 0 and mp = 10, which turns back into
// day 1, month 1 and, after the January and February correction, year 1.
void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

}  // namespace

// Nothing is checked here: hour 24 simply carries into the next day. Use IsValidDate first for
// dates from outside.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : ticks_(DaysFromCivil(year, month, day) * TicksPerDay +
             (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TicksPerSecond) {}

bool DateTime::IsValidDate(int year, int month, int day) {
    // The month is checked before it indexes kDays.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 1900 is not a leap year, 2000 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

DateTime DateTime::Now() {
    if (Engine* e = Engine::TryCurrent()) return e->clock().LocalNow();
    return SystemClock().LocalNow();
}

DateTime DateTime::UtcNow() {
    if (Engine* e = Engine::TryCurrent()) return e->clock().UtcNow();
    return SystemClock().UtcNow();
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    return DateTime(DaysFromCivil(1970, 1, 1) * TicksPerDay +
                    static_cast<std::int64_t>(seconds * TicksPerSecond));
}

double DateTime::ToUnixSeconds() const {
    return static_cast<double>(ticks_ - DaysFromCivil(1970, 1, 1) * TicksPerDay) / TicksPerSecond;
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    return d;
}
int DateTime::DayOfYear() const {
    // Day numbers start at 0, hence the + 1: 1 February is 31 days after 1 January and gives 32.
    return static_cast<int>(ticks_ / TicksPerDay - DaysFromCivil(Year(), 1, 1)) + 1;
}
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / TicksPerDay + 1) % 7);
}

std::string DateTime::ToIso8601() const {
    char buf[32];
    // Fractions of a second are dropped, and no UTC offset is written.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                  Minute(), Second());
    return buf;
}

}  // namespace engine
