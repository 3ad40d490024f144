/*
 * Makes endless levels and daily puzzles through the jobs that EndlessSeries and DailyPuzzle hand
 * out, and checks them against the shipped series. A caller parses text into a Range, passes it
 * with the shipped levels to Endless or Daily, and can hand the result to Check. Both makers run
 * their jobs in order and throw at the first failure, so a range comes back whole or not at all.
 * Check gathers problems instead of throwing.
 */
#include "MadeLevels.h"

#include <cstdio>
#include <map>
#include <stdexcept>

#include "core/DailyPuzzle.h"
#include "core/EndlessSeries.h"
#include "core/LevelValidator.h"

namespace {
constexpr int kMaxLevel = 100000;
constexpr int kMaxDays = 3660;

const char* kBandNames[EndlessSeries::BANDS] = {"easier", "base", "harder", "hardest"};
const char* kDayNames[7] = {"monday", "tuesday",  "wednesday", "thursday",
                            "friday", "saturday", "sunday"};

bool Split(const std::string& text, std::string& a, std::string& b) {
    const std::size_t dots = text.find("..");
    if (dots == std::string::npos) return false;
    a = text.substr(0, dots);
    b = text.substr(dots + 2);
    return !a.empty() && !b.empty();
}

// Six digits at most keep std::stoi within int, so it cannot throw. Signs and spaces are refused,
// while leading zeros pass, as 007 for 7.
bool ParseNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::stoi(text);
    return true;
}

// Error() is asked only after the run, and the level and grade are copied out before the job, held
// by value, goes away.
MadeLevels::Made Run(LevelJob job, std::string caption, const std::string& what) {
    const auto& made = job.Run();
    if (!made) throw std::runtime_error(what + ": " + job.Error());
    return {made->level, made->grade, std::move(caption)};
}
}  // namespace

std::optional<MadeLevels::Range> MadeLevels::ParseLevels(const std::string& text) {
    std::string a, b;
    Range range;
    if (!Split(text, a, b) || !ParseNumber(a, range.from) || !ParseNumber(b, range.to))
        return std::nullopt;
    if (range.from < 1 || range.from > range.to || range.to > kMaxLevel) return std::nullopt;
    return range;
}

std::optional<MadeLevels::Range> MadeLevels::ParseDays(const std::string& text) {
    std::string a, b;
    DailyPuzzle::Date first, last;
    if (!Split(text, a, b) || !DailyPuzzle::Parse(a, first) || !DailyPuzzle::Parse(b, last))
        return std::nullopt;
    Range range{DailyPuzzle::Number(first), DailyPuzzle::Number(last)};
    if (range.from > range.to) return std::nullopt;
    // Numbers are yyyymmdd, so subtracting them would not count days. Walking does: February 28 to
    // March 1 gives 3 in a leap year and 2 in others. The walk ends because first is already known
    // not to be after last.
    int days = 1;
    for (DailyPuzzle::Date d = first; !(d == last); d = DailyPuzzle::Next(d)) {
        if (++days > kMaxDays) return std::nullopt;
    }
    return range;
}

std::vector<MadeLevels::Made> MadeLevels::Endless(const std::vector<Level>& normal,
                                                  const std::vector<Level>& special, Range range,
                                                  int rows) {
    const EndlessSeries series(normal, special, rows);
    auto cache = std::make_shared<RawKeyCache>();
    std::vector<Made> made;
    for (int n = range.from; n <= range.to; ++n) {
        const EndlessSeries::Plan plan = series.PlanOf(n);
        LevelJob job = series.Start(n, cache);
        Made m = Run(std::move(job), "", "endless level " + std::to_string(n));
        // The name is known only once the level is made, so the caption is filled in here: a named
        // figure shows its name, others the band of their plan.
        m.caption = m.level.Name().empty() ? kBandNames[plan.band] : m.level.Name();
        made.push_back(std::move(m));
    }
    return made;
}

std::vector<MadeLevels::Made> MadeLevels::Daily(const std::vector<Level>& normal,
                                                const std::vector<Level>& special, Range range,
                                                int rows) {
    const DailyPuzzle daily(normal, special, rows);
    std::vector<Made> made;
    for (DailyPuzzle::Date d = DailyPuzzle::FromNumber(range.from);
         DailyPuzzle::Number(d) <= range.to; d = DailyPuzzle::Next(d)) {
        made.push_back(Run(daily.Start(d), kDayNames[DailyPuzzle::Weekday(d)],
                           "daily puzzle " + std::to_string(DailyPuzzle::Number(d))));
    }
    return made;
}

std::vector<std::string> MadeLevels::Check(const std::string& label, const std::vector<Made>& made,
                                           const std::vector<Level>& normal,
                                           const std::vector<Level>& special, int window,
                                           int rows) {
    std::vector<std::string> problems;
    const LevelValidator validator(rows);
    std::map<std::string, std::string> shipped;
    for (const std::vector<Level>* list : {&normal, &special}) {
        for (const Level& l : *list) {
            // emplace keeps the first entry for a key, so a figure found in both series is
            // reported under its Normal level.
            shipped.emplace(LevelValidator::ShapeKey(l),
                            std::string(list == &normal ? "Normal" : "Special") + " level " +
                                std::to_string(l.LevelNo()));
        }
    }
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const Level& level = made[i].level;
        const std::string where = label + ": level " + std::to_string(level.LevelNo()) + ": ";
        std::vector<std::string> found = validator.Check(level);
        // Layout rules run only on a level that passed the basic ones, so a broken level is not
        // reported for its layout as well.
        if (found.empty()) found = validator.CheckLayout(level);
        for (const std::string& p : found) problems.push_back(where + p);
        keys.push_back(LevelValidator::ShapeKey(level));
        if (const auto it = shipped.find(keys.back()); it != shipped.end())
            problems.push_back(where + "the same figure as " + it->second);
        // With a window of 10, index 12 is compared with indices 2 to 11; early levels start at 0,
        // and a window of 0 skips the loop. One key is pushed per level, so keys lines up with
        // made.
        for (std::size_t j = i >= static_cast<std::size_t>(window) ? i - window : 0;
             window > 0 && j < i; ++j) {
            if (keys[j] == keys[i]) {
                problems.push_back(where + "the same figure as level " +
                                   std::to_string(made[j].level.LevelNo()));
            }
        }
    }
    return problems;
}
