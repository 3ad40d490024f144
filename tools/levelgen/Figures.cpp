// The figure library as data. Each entry is a name and polylines on the board grid ("x,y" pairs,
// "|" between polylines); coordinates may sit anywhere, the library centres the figure's box.
// Every figure keeps even extents in grid steps, so its box centre is a grid point.
#include "FigureLibrary.h"

const std::vector<FigureLibrary::Entry>& FigureLibrary::Entries() {
    static const std::vector<Entry> entries = {
        // The opening: the rule first, then forced starts, crossings and a little more each time.
        {"triangle", "0,2 -2,-2 2,-2 0,2", true},
        {"square", "-2,2 -2,-2 2,-2 2,2 -2,2", true},
        {"square with a diagonal", "-2,-2 2,-2 2,2 -2,2 -2,-2 2,2", true},
        {"house", "-2,0 -2,-3 2,-3 2,0 0,3 -2,0 2,0", true},
        {"bow tie", "0,0 -3,2 -3,-2 0,0 3,2 3,-2 0,0", true},
        {"star", "0,3 -2,-3 3,1 -3,1 2,-3 0,3", true},
        {"diamond with an axis", "0,3 -2,0 0,-3 2,0 0,3 0,0 0,-3", true},
        {"two squares", "0,2 -3,2 -3,-2 0,-2 3,-2 3,2 0,2 0,-2", true},
        {"fish", "-3,0 -1,2 1,0 3,2 3,-2 1,0 -1,-2 -3,0", true},
        {"hexagon with a chord", "3,0 1,-2 -1,-2 -3,0 -1,2 1,2 3,0 -3,0", true},
        {"envelope", "-2,-3 2,-3 2,0 0,3 -2,0 2,-3 | -2,-3 -2,0 2,0 | -2,-3 2,0", true},
        {"sailing boat", "-3,-1 -1,-3 1,-3 3,-1 -3,-1 | 0,-1 0,3 2,1 0,1", true},
    };
    return entries;
}
