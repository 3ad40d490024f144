#pragma once
// Local calendar date and time, stored as ticks: 100-nanosecond units since 0001-01-01 00:00:00,
// the format the game keeps in its preferences.
#include <cstdint>
#include <string>

namespace engine {

class DateTime final {
  public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The current local time from the running engine's clock (the system clock without one).
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime FromUnixSeconds(double seconds);
    static bool IsValidDate(int year, int month, int day);

    constexpr std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / (TicksPerSecond * 3600)) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / (TicksPerSecond * 60)) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    int DayOfYear() const;
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay); }
    double ToUnixSeconds() const;

    DateTime AddSeconds(double s) const {
        return DateTime(ticks_ + static_cast<std::int64_t>(s * TicksPerSecond));
    }
    DateTime AddDays(double d) const { return AddSeconds(d * 86'400.0); }
    double SecondsSince(DateTime earlier) const {
        return static_cast<double>(ticks_ - earlier.ticks_) / TicksPerSecond;
    }

    // "2026-12-22T21:41:59"
    std::string ToIso8601() const;

    constexpr auto operator<=>(const DateTime&) const = default;

  private:
    std::int64_t ticks_ = 0;
};

}  // namespace engine
