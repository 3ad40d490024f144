#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/FigureBuilder.h"
#include "core/Level.h"
#include "core/LevelGrader.h"
#include "core/LevelValidator.h"
#include "core/Random.h"

// The search that makes one generated level: random figures of one kind are built from a seed
// and graded, and the one the caller prefers is kept. It runs one figure at a time (Step), so a
// caller without threads can spread it over frames; the shipped content, the endless series and
// the daily puzzle all make their levels with it.
class LevelSearch final {
  public:
    struct Recipe {
        std::uint64_t stream = 0;  // the seed of every draw of the search
        double segments = 10;      // about how many segments
        // Each figure's segment count varies by one around `segments`; off, it is exact.
        bool jitterSegments = true;
        double forcedShare = 0.5;  // chance that a figure has a forced start
        bool symmetric = false;
        int candidates = 24;  // figures to choose from
        // On: a figure refused by `Forbidden` still uses up a candidate, so the figures a recipe
        // can end with are its first `candidates` builds whatever is refused (see RawKeys).
        bool refusedCount = false;
    };
    struct Graded {
        Level level;
        LevelGrader::Grade grade;
    };
    // True when `a` is the better of two grades.
    using Better = std::function<bool(const LevelGrader::Grade& a, const LevelGrader::Grade& b)>;
    // True for the shape key of a figure that may not be used.
    using Forbidden = std::function<bool(const std::string& shapeKey)>;

    LevelSearch(Recipe recipe, int rows, Forbidden forbidden, Better better);

    // Builds (and grades) the next figure; true once the search is over.
    bool Step();
    bool Done() const { return _done; }
    // The best figure found (with its shape key), or none when every attempt failed.
    const std::optional<Graded>& Best() const { return _best; }
    const std::string& BestKey() const { return _bestKey; }
    // The shape keys of every figure built so far, refused ones too, in order.
    const std::vector<std::string>& BuiltKeys() const { return _builtKeys; }
    // Runs the search to its end.
    const std::optional<Graded>& Run();

    // The shape keys of the first `candidates` figures the recipe builds, before any is refused
    // or graded: every figure a search with `refusedCount` on can end with.
    static std::vector<std::string> RawKeys(const Recipe& recipe, int rows);
    // The exact segment count of every figure of a recipe without jitter.
    static int SegmentsOf(const Recipe& recipe);
    // The segment count that gives about a grade (a figure's grade grows ~1.3 per segment).
    static double SegmentsForGrade(double grade);
    // Prefers the grade nearest to `target`.
    static Better Nearest(double target);

  private:
    // One figure built from the next draws, or none when that walk got stuck.
    std::optional<Level> BuildNext();

    Recipe _recipe;
    Random _random;
    FigureBuilder _builder;
    Forbidden _forbidden;
    Better _better;
    int _made = 0;
    int _attempts = 0;
    bool _done = false;
    std::optional<Graded> _best;
    std::string _bestKey;
    std::vector<std::string> _builtKeys;
};
