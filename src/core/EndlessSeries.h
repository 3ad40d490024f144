#pragma once

#include <cstdint>
#include <vector>

#include "core/Level.h"
#include "core/LevelJob.h"
#include "core/LevelSearch.h"
#include "core/LevelValidator.h"

// The series that goes on after the shipped levels: level n is made on the device from a seed
// that depends on n alone, so every player meets the same figure. Its grade starts at the mean
// grade of the last normal levels and then moves between four bands around it (never the
// hardest twice in a row); every tenth level is a named figure no shipped level shows. No level
// repeats a shipped figure, a library figure, or any of the WINDOW levels before it.
class EndlessSeries final {
  public:
    static constexpr std::uint64_t SEED = 0x5E71E55ULL;
    // No level repeats the figure of one of this many levels before it.
    static constexpr int WINDOW = 100;
    // Figures each level chooses from.
    static constexpr int CANDIDATES = 12;
    // Levels 6, 16, 26, ... show a named figure.
    static constexpr int FIGURE_EVERY = 10;
    static constexpr int FIGURE_AT = 6;
    // The base grade is the mean of this many last normal levels.
    static constexpr int BASE_LEVELS = 25;
    // Band b aims at base + (b - 1) x BAND_STEP: one easier band, the base, two harder ones.
    static constexpr int BANDS = 4;
    static constexpr int HARDEST = BANDS - 1;
    static constexpr double BAND_STEP = 4.0;

    struct Plan {
        int number = 0;
        int band = 0;
        double target = 0;  // the grade aimed at
        int figure = -1;    // the named figure shown (index into Figures()), or -1
        LevelSearch::Recipe recipe;
    };

    // `normal` and `special` are the shipped series: the base grade comes from the end of the
    // normal one, and no endless level repeats a figure of either.
    EndlessSeries(const std::vector<Level>& normal, const std::vector<Level>& special,
                  int rows = LevelValidator::DEFAULT_ROWS);

    double BaseGrade() const { return _base; }
    // The named figures the series shows, in the order it shows them.
    const std::vector<Level>& Figures() const { return _figures; }
    // What level n aims at; cheap, and depends on n alone. n >= 1.
    Plan PlanOf(int n) const;
    // The making of level n (n >= 1). A cache shared by the jobs of one run makes each level
    // after the first cost its own search only.
    LevelJob Start(int n, std::shared_ptr<RawKeyCache> cache = nullptr) const;

  private:
    int RawBand(int n) const;

    int _rows;
    double _base = 0;
    std::vector<Level> _figures;
    LevelJob::Keys _refused;
};
