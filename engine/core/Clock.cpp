/*
 * Reads the operating system's clocks for the engine: a steady one for measuring intervals, the
 * system one for dates, and a real thread sleep.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace engine {

double SystemClock::Monotonic() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

DateTime SystemClock::UtcNow() const {
    using namespace std::chrono;
    return DateTime::FromUnixSeconds(
        duration<double>(system_clock::now().time_since_epoch()).count());
}

DateTime SystemClock::LocalNow() const {
    using namespace std::chrono;
    // One reading serves both the calendar fields and the fraction, since two readings could fall
    // on either side of a second. localtime_r gives whole seconds only, so the rest is added back.
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double fraction =
        duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, local.tm_sec)
        .AddSeconds(fraction);
}

void SystemClock::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
