#pragma once

#include <string>
#include <vector>

#include "core/ILevel.h"
#include "core/Vector2Int.h"

// Checks that a level can be shown and played: points distinct and on the board, a path made of
// real segments each drawn once, no segment hiding a point or lying on another, segments at a
// point far enough apart for a finger to tell them apart, and no point left off the figure.
class LevelValidator final {
  public:
    static constexpr int DEFAULT_ROWS = 7;
    // Below this angle two segments leaving one point are hard to tell apart under a finger.
    static constexpr double MIN_ANGLE_DEGREES = 30.0;

    // The sprite names the game has for pieces: the one list (the game registers a sprite for
    // each with the engine at start-up, the level tool picks from it).
    static const std::vector<std::string>& KnownIcons();
    static bool IsKnownIcon(const std::string& name);

    // rows is the board's cell count per side (odd); coordinates run from -rows/2 to +rows/2.
    explicit LevelValidator(int rows = DEFAULT_ROWS);

    int Rows() const { return _rows; }
    bool IsInside(Vector2Int p) const;

    // Every problem of the level, each as a short phrase ("point 3 (4,0) is outside the 7x7
    // grid"); empty when the level is sound.
    std::vector<std::string> Check(const ILevel& level) const;

    // Geometry shared with the generator. All exact on integer coordinates.
    static long long Cross(Vector2Int o, Vector2Int a, Vector2Int b);
    // p lies on segment a-b strictly between its ends.
    static bool StrictlyInside(Vector2Int a, Vector2Int b, Vector2Int p);
    // Segments a-b and c-d lie on one line and share more than a single point.
    static bool Overlap(Vector2Int a, Vector2Int b, Vector2Int c, Vector2Int d);
    // Segments a-b and c-d cross at a point inside both (a crossing without a shared point).
    static bool ProperCrossing(Vector2Int a, Vector2Int b, Vector2Int c, Vector2Int d);
    // Segments a-b and c-d cross properly exactly at a lattice spot (integer coordinates).
    static bool CrossAtLatticeSpot(Vector2Int a, Vector2Int b, Vector2Int c, Vector2Int d);
    // Angle between two directions, in degrees (0..180).
    static double AngleDegrees(Vector2Int u, Vector2Int v);

    static std::string Describe(int index, Vector2Int p);

    // Layout: what makes a sound level read badly on the board. The game loads such a level
    // (with a warning); the level tools refuse it.
    //  - crowded: CROWDED_POINTS or more points filling more than CROWDED_SHARE of the lattice
    //    spots of the figure's box;
    //  - two segments crossing exactly at an empty lattice spot, which reads as a point that is
    //    not there;
    //  - the figure's box not centred on the board (the content keeps even extents, so the
    //    centre is always a grid point).
    static constexpr int CROWDED_POINTS = 6;
    static constexpr double CROWDED_SHARE = 0.6;
    struct Layout {
        int minX = 0, maxX = 0, minY = 0, maxY = 0;  // the figure's box
        bool crowded = false;
        int emptySpotCrossings = 0;
        bool offCentreX = false;
        bool offCentreY = false;
        // The segments are their own image under a mirror or a quarter or half turn.
        bool symmetric = false;
    };
    static Layout MeasureLayout(const ILevel& level);
    // The layout problems of a level that passes Check, each as a short phrase.
    std::vector<std::string> CheckLayout(const ILevel& level) const;

    // The figure as a key that is the same for two levels exactly when their segments match
    // after moving, mirroring or turning by quarter turns.
    static std::string ShapeKey(const ILevel& level);
    struct Named {
        std::string label;  // "Normal.json: level 4"
        const ILevel* level;
    };
    // One line for every level that repeats the figure of an earlier one in the list.
    static std::vector<std::string> CheckDistinct(const std::vector<Named>& levels);

  private:
    // What the segment rules of `kinds` (LevelRules) find as the level's line is drawn, step by
    // step; `onSegment`, when given, is told which points the segments reach.
    std::vector<std::string> LineProblems(const ILevel& level, unsigned kinds,
                                          std::vector<bool>* onSegment) const;

    int _rows;
};
