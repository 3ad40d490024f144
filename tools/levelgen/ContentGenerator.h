#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/LevelGrader.h"
#include "puzzle/Level.h"
#include "puzzle/LevelGroups.h"
#include "puzzle/LevelValidator.h"

// Makes the shipped content from one seed: the hand-made opening, then generated normal levels
// on a steady climb, special levels a notch above the normal levels where they are offered, and
// the editor's level groups. The same seed always gives the same files.
class ContentGenerator final {
  public:
    static constexpr std::uint64_t DEFAULT_SEED = 7321;
    static constexpr int NORMAL_COUNT = 300;
    static constexpr int SPECIAL_COUNT = 60;
    // One special level is offered after every SPECIAL_EVERY-th normal level.
    static constexpr int SPECIAL_EVERY = 5;

    struct Graded {
        Level level;
        LevelGrader::Grade grade;
    };
    struct Content {
        std::vector<Graded> normal;
        std::vector<Graded> special;
        LevelGroups groups;
    };

    explicit ContentGenerator(std::uint64_t seed = DEFAULT_SEED,
                              int rows = LevelValidator::DEFAULT_ROWS)
        : _seed(seed), _rows(rows) {}

    Content Generate() const;

    // The segment count the climb aims at for a normal level number.
    static double TargetSegments(int levelNo);
    // The grade the climb aims at for a normal level number.
    static double TargetGrade(int levelNo);

  private:
    // Builds `count` candidate figures near `segments` and keeps the one `better` prefers.
    template <typename Better>
    Graded Best(std::uint64_t stream, double segments, double forcedShare, int count,
                Better better) const;

    std::uint64_t _seed;
    int _rows;
};
