#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/LevelGrader.h"
#include "core/LevelGroups.h"
#include "core/LevelValidator.h"

// Makes the shipped content from one seed: the figure library's hand-drawn figures placed through
// both series by their grade, generated levels between them on the same climb, special levels a
// notch above the normal levels where they are offered, and the editor's level groups. Every
// level is a figure of its own (no two alike up to moving, mirroring and turning). The same seed
// always gives the same files.
class ContentGenerator final {
  public:
    static constexpr std::uint64_t DEFAULT_SEED = 7321;
    static constexpr int NORMAL_COUNT = 300;
    static constexpr int SPECIAL_COUNT = 60;
    // One special level is offered after every SPECIAL_EVERY-th normal level.
    static constexpr int SPECIAL_EVERY = 5;
    // The first levels are all figures, the easiest of the library in order of grade.
    static constexpr int OPENING = 25;
    // The grade the normal series climbs to by its last level.
    static constexpr double TOP_GRADE = 40.0;
    // Chance that a generated level is mirror-symmetric.
    static constexpr double SYMMETRIC_SHARE = 0.72;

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

    // Throws std::runtime_error when the figure library is not sound or no level could be made.
    Content Generate() const;

    // Reorders the opening figures so that they teach: level 2 is the easiest figure whose start
    // is forced at a point where three lines meet, and by level 4 a point of four lines gives a
    // real choice. The rest keep their order of grade.
    static void TeachInTheOpening(std::vector<Graded>& opening);

  private:
    // Builds `count` candidate figures near `segments` not yet in `taken`, and keeps the one
    // `better` prefers; its shape is added to `taken`.
    template <typename Better>
    Graded Best(std::uint64_t stream, double segments, double forcedShare, bool symmetric,
                int count, std::set<std::string>& taken, Better better) const;

    std::uint64_t _seed;
    int _rows;
};
