#pragma once

#include <optional>
#include <vector>

#include "core/Level.h"
#include "core/LevelValidator.h"
#include "core/Random.h"

// Draws a random figure on the grid by walking a stroke that only ever adds segments the
// validator would accept, so the walk itself is the level's solution.
class FigureBuilder final {
  public:
    struct Options {
        int segments = 10;
        // Mirror the figure about an axis: the walk covers one half and its mirror image, which
        // closes the stroke; a forced start then adds one segment along the axis.
        bool symmetric = false;
        // Two odd points (the stroke ends away from its start) or none (it returns home).
        bool forcedStart = true;
        // How eagerly the walk steps onto a point it has already visited (more choices later).
        double reuse = 0.5;
        // The points a figure may use, which gives it its look.
        enum class Lattice {
            Full,     // every cell, steps of one cell (straight or diagonal)
            Even,     // every second cell through the centre, steps of two cells
            Odd,      // every second cell around the centre, steps of two cells
            Checker,  // cells of one colour of a chess board: diagonal steps and straight twos
        };
        Lattice lattice = Lattice::Checker;
    };

    // Whether a lattice has points on the vertical axis (needed by symmetric figures).
    static bool HasAxis(Options::Lattice lattice) { return lattice != Options::Lattice::Odd; }

    explicit FigureBuilder(int rows = LevelValidator::DEFAULT_ROWS) : _validator(rows) {}

    // A level (number 0, no icon, its box on the board's centre) or none when this walk got
    // stuck or the figure would not sit centred and uncrowded; callers simply try again.
    std::optional<Level> Build(const Options& options, Random& random) const;

    // The level a stroke through these places draws (number 0, no icon), its points numbered in
    // order of first visit so that the file reads like the stroke.
    static Level ToLevel(const std::vector<Vector2Int>& walk);

    // The level moved so that its box centre is the board's centre, when its extents allow.
    static Level Centred(const Level& level);

  private:
    std::optional<Level> BuildWalk(const Options& options, Random& random) const;
    std::optional<Level> BuildSymmetric(const Options& options, Random& random) const;

    LevelValidator _validator;
};
