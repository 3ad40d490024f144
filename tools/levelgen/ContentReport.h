#pragma once

#include <string>
#include <vector>

#include "puzzle/LevelGrader.h"
#include "puzzle/Level.h"

// The one-page summary of a series: per block of levels the mean and range of segments, points
// and grade, with a bar for the mean grade so the climb shows at a glance.
class ContentReport final {
  public:
    static constexpr int BLOCK = 25;

    struct Series {
        std::string name;
        std::vector<Level> levels;
        std::vector<LevelGrader::Grade> grades;
    };

    static Series Grade(std::string name, std::vector<Level> levels);
    static std::string Render(const Series& series);
    // How many special levels grade above every normal level within two of where they appear.
    static std::string CompareSpecials(const Series& normal, const Series& special, int every);
};
