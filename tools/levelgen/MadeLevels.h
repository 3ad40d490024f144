#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/LevelGrader.h"

// The levels the game makes on the device (the endless series and the daily puzzles), made here
// the same way for a designer to read, picture and check before they reach players.
class MadeLevels final {
  public:
    struct Made {
        Level level;
        LevelGrader::Grade grade;
        std::string caption;  // for the contact sheet: the figure's name, the band or the day
    };
    struct Range {
        int from = 0, to = 0;  // level numbers, or yyyymmdd for days
    };

    // "N..M" (1 <= N <= M, at most 100000); none when malformed.
    static std::optional<Range> ParseLevels(const std::string& text);
    // "yyyy-mm-dd..yyyy-mm-dd" of real dates, the first not after the second, at most 3660 days.
    static std::optional<Range> ParseDays(const std::string& text);

    // Throws std::runtime_error when a level cannot be made.
    static std::vector<Made> Endless(const std::vector<Level>& normal,
                                     const std::vector<Level>& special, Range range, int rows);
    static std::vector<Made> Daily(const std::vector<Level>& normal,
                                   const std::vector<Level>& special, Range range, int rows);

    // Every rule of the validator (layout included) on each level, no level the same figure as a
    // shipped one, and none the same as one of the `window` levels before it (0: no such rule).
    // One line for each problem, "Endless: level 7: ...".
    static std::vector<std::string> Check(const std::string& label, const std::vector<Made>& made,
                                          const std::vector<Level>& normal,
                                          const std::vector<Level>& special, int window, int rows);
};
