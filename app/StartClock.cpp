/*
 * Parses a local date-time and derives universal time for a clock started at it. ParseLocalTime
 * reads from left to right through a position that Number and Expect advance only on success; it
 * settles the shape first and checks the ranges afterwards.
 */
#include "app/StartClock.h"

#include <cctype>

namespace strakka_app {
namespace {

// Reads exactly `digits` digits at `pos`.
bool Number(const std::string& s, std::size_t& pos, int digits, int& out) {
    // Checked up front so that the indexing below stays inside the string. On failure `pos` is
    // unmoved, though `out` may hold a partial value: "2x" leaves 2.
    if (pos + digits > s.size()) return false;
    out = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = s[pos + i];
        // The cast matters because isdigit is undefined for negative char values other than EOF.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = out * 10 + (c - '0');
    }
    pos += digits;
    return true;
}

bool Expect(const std::string& s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<engine::DateTime> ParseLocalTime(const std::string& text, std::string& error) {
    const char* shape = "expected YYYY-MM-DD, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS";
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::size_t p = 0;
    if (!Number(text, p, 4, year) || !Expect(text, p, '-') || !Number(text, p, 2, month) ||
        !Expect(text, p, '-') || !Number(text, p, 2, day)) {
        error = shape;
        return std::nullopt;
    }
    // A date alone skips this block and means midnight.
    if (p < text.size()) {
        if (text[p] != 'T' && text[p] != ' ') {
            error = shape;
            return std::nullopt;
        }
        ++p;
        if (!Number(text, p, 2, hour) || !Expect(text, p, ':') || !Number(text, p, 2, minute)) {
            error = shape;
            return std::nullopt;
        }
        // Seconds are optional, but a colon commits to them: "10:30" passes and "10:30:" fails.
        if (p < text.size() && text[p] == ':' &&
            (!Expect(text, p, ':') || !Number(text, p, 2, second))) {
            error = shape;
            return std::nullopt;
        }
        // "2027-01-03T10:30Z" stops at position 16 of 17, so the leftover Z ends up here.
        if (p != text.size()) {
            error = shape + std::string(" (a time zone is not taken: the time is local)");
            return std::nullopt;
        }
    }
    if (year < 1 || !engine::DateTime::IsValidDate(year, month, day)) {
        error = "no such date";
        return std::nullopt;
    }
    // A leap second, 23:59:60, is refused too.
    if (hour > 23 || minute > 59 || second > 59) {
        error = "no such time of day";
        return std::nullopt;
    }
    return engine::DateTime(year, month, day, hour, minute, second);
}

// If the system's local time is two hours ahead, the offset is 7200 seconds and a local 10:00
// gives 08:00. The offset is the one in force at the moment of the call.
engine::DateTime StartClock::UtcNow() const {
    // The system's offset between local and universal time, applied to the chosen local time.
    const double offset = system_.LocalNow().SecondsSince(system_.UtcNow());
    return LocalNow().AddSeconds(-offset);
}

}  // namespace strakka_app
