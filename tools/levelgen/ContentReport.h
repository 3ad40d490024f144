#pragma once

#include <string>
#include <vector>

#include "core/Level.h"
#include "core/LevelGrader.h"
#include "core/LevelValidator.h"

// The one-page summary of a series: per block of levels the mean and range of segments, points
// and grade, with a bar for the mean grade so the climb shows at a glance, and the layout
// measures: named figures, boxes off the board's centre (sideways, up/down), crowded boards,
// levels with segments crossing at an empty lattice spot, and symmetric figures.
class ContentReport final {
  public:
    static constexpr int BLOCK = 25;

    struct Series {
        std::string name;
        std::vector<Level> levels;
        std::vector<LevelGrader::Grade> grades;
        std::vector<LevelValidator::Layout> layouts;
    };

    static Series Grade(std::string name, std::vector<Level> levels);
    static std::string Render(const Series& series, int block = BLOCK);
    // How many special levels grade above every normal level within two of where they appear.
    static std::string CompareSpecials(const Series& normal, const Series& special, int every);
    // The content's targets: figures in every block of five and a third of the levels, symmetric
    // share, and the climb from the first block to the last.
    static std::string Summary(const Series& series);
};
