#include "HandmadeFigures.h"

#include <string>

#include "puzzle/LevelValidator.h"

namespace {
struct Figure {
    const char* name;
    std::vector<Vector2Int> points;
    std::vector<std::int32_t> line;
};

// Coordinates on the 7x7 board (-3..3). Each path is a one-stroke solution of its figure.
const std::vector<Figure>& Figures() {
    static const std::vector<Figure> figures = {
        // Three segments: any point will do.
        {"triangle", {{0, 2}, {-2, -1}, {2, -1}}, {0, 1, 2, 0}},
        {"square", {{-2, 2}, {-2, -2}, {2, -2}, {2, 2}}, {0, 1, 2, 3, 0}},
        // The first figure with a forced start: only the diagonal's ends have an odd count.
        {"square with a diagonal", {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, {0, 1, 2, 3, 0, 2}},
        // A house: walls, floor and roof; start at a corner under the roof.
        {"house", {{-2, 0}, {-2, -3}, {2, -3}, {2, 0}, {0, 3}}, {0, 1, 2, 3, 4, 0, 3}},
        // Two triangles meeting at a point (a bow tie).
        {"bow tie", {{0, 0}, {-3, 2}, {-3, -2}, {3, 2}, {3, -2}}, {0, 1, 2, 0, 3, 4, 0}},
        // A five-pointed star: its segments cross without meeting.
        {"star", {{0, 3}, {-2, -3}, {3, 1}, {-3, 1}, {2, -3}}, {0, 1, 2, 3, 4, 0}},
        // A diamond cut by its upright axis through a centre point.
        {"diamond with an axis", {{0, 3}, {-2, 0}, {0, -3}, {2, 0}, {0, 0}}, {0, 1, 2, 3, 0, 4, 2}},
        // Two squares side by side sharing the middle wall.
        {"two squares",
         {{0, 2}, {-3, 2}, {-3, -1}, {0, -1}, {3, -1}, {3, 2}},
         {0, 1, 2, 3, 4, 5, 0, 3}},
        // A fish: a diamond body and a tail meeting at one point.
        {"fish", {{-3, 0}, {-1, 2}, {1, 0}, {-1, -2}, {3, 2}, {3, -2}}, {0, 1, 2, 4, 5, 2, 3, 0}},
        // A hexagon with one chord across it.
        {"hexagon with a chord",
         {{-1, 2}, {1, 2}, {3, 0}, {1, -2}, {-1, -2}, {-3, 0}},
         {2, 3, 4, 5, 0, 1, 2, 5}},
        // The envelope: a square with both diagonals and a roof; the diagonals cross unjoined.
        {"envelope", {{-2, -3}, {2, -3}, {2, 1}, {-2, 1}, {0, 3}}, {0, 1, 2, 3, 4, 2, 0, 3, 1}},
        // A sailing boat: hull, mast and sail.
        {"boat",
         {{-3, -1}, {-1, -3}, {1, -3}, {3, -1}, {0, -1}, {0, 3}, {2, 1}},
         {0, 1, 2, 3, 4, 5, 6, 4, 0}},
    };
    return figures;
}
}  // namespace

std::vector<Level> HandmadeFigures::All() {
    const auto& icons = LevelValidator::KnownIcons();
    std::vector<Level> levels;
    for (const Figure& f : Figures()) {
        const int number = static_cast<int>(levels.size()) + 1;
        levels.emplace_back(number, icons[(number - 1) % icons.size()], f.points, f.line);
    }
    return levels;
}
