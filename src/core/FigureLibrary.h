#pragma once

#include <string>
#include <vector>

#include "core/Level.h"

// The recognisable figures of the game (house, fish, rocket, ...), drawn by hand as strokes on
// the board grid. A figure is authored as polylines; the library joins them into one figure,
// moves its box onto the board's centre and finds a one-stroke path with the solver, so the
// data only says what the figure looks like.
class FigureLibrary final {
  public:
    struct Entry {
        std::string name;
        // Polylines of grid points: "x,y x,y x,y | x,y x,y" (any offset; the box is centred).
        std::string strokes;
    };

    struct Built {
        Level level;                        // number 0, no icon, named
        std::vector<std::string> problems;  // empty when the figure is a sound, tidy level
    };

    // The figures of the shipped content.
    static const std::vector<Entry>& Entries();
    // Figures no shipped level uses, kept for the levels made on the device.
    static const std::vector<Entry>& ReserveEntries();

    // Builds one entry into a level. Problems name the figure: an odd extent (its box could not
    // sit on the board's centre), no one-stroke path, or any rule of the validator.
    static Built Build(const Entry& entry, int rows);

    // Every entry built; throws with the list of problems if any figure is not sound, so broken
    // data never reaches the level files.
    static std::vector<Level> All(int rows);
    // The same for the reserve; a reserve figure that repeats a library figure is refused too.
    static std::vector<Level> Reserve(int rows);
};
