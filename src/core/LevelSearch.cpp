/*
 * Draws figures from one seeded random stream, grades those not refused and keeps the one the
 * caller's comparison prefers. Step makes one build from the next draws, and Run repeats it until
 * the search is over. The end comes when enough candidates have counted or the attempts run out,
 * so a recipe whose builds keep failing still stops. RawKeys takes the same draws through
 * BuildNext but neither refuses nor grades.
 */
#include "core/LevelSearch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// A search gives up after this many builds per candidate asked for.
constexpr int kAttemptsPerCandidate = 200;
}  // namespace

LevelSearch::LevelSearch(Recipe recipe, int rows, Forbidden forbidden, Better better)
    : _recipe(recipe),
      _random(recipe.stream),
      _builder(rows),
      _forbidden(std::move(forbidden)),
      _better(std::move(better)) {
    // A recipe that asks for no candidates is over at once, and its best figure stays empty.
    _done = _recipe.candidates <= 0;
}

// Grade 13 gives 13 / 1.3 + 1 = 11 segments; grades under 3.9 all give 4 and those over 42.9 all
// give 34.
double LevelSearch::SegmentsForGrade(double grade) {
    return std::clamp(grade / 1.3 + 1.0, 4.0, 34.0);
}

LevelSearch::Better LevelSearch::Nearest(double target) {
    return [target](const LevelGrader::Grade& a, const LevelGrader::Grade& b) {
        return std::abs(a.score - target) < std::abs(b.score - target);
    };
}

int LevelSearch::SegmentsOf(const Recipe& recipe) {
    const int segments = static_cast<int>(std::lround(recipe.segments));
    if (!recipe.symmetric) return segments;
    // A mirrored figure is two equal halves, and a forced start adds one segment on the axis.
    const int forced = recipe.forcedShare >= 1.0 ? 1 : 0;
    // The integer division drops an odd remainder: 11 segments give 2 * (11 / 2) = 10 without a
    // forced start and 2 * (10 / 2) + 1 = 11 with one.
    return 2 * ((segments - forced) / 2) + forced;
}

// The order of the draws is part of the result: adding, dropping or swapping one changes this
// figure and the later ones of the same seed.
std::optional<Level> LevelSearch::BuildNext() {
    FigureBuilder::Options options;
    options.segments = static_cast<int>(std::lround(_recipe.segments)) +
                       (_recipe.jitterSegments ? _random.Between(-1, 1) : 0);
    options.forcedStart = _random.Chance(_recipe.forcedShare);
    options.reuse = 0.3 + 0.7 * _random.Real();
    // Small figures look best on the wide lattices; big ones need the dense ones.
    using Lattice = FigureBuilder::Options::Lattice;
    static const Lattice small[] = {Lattice::Even, Lattice::Odd, Lattice::Checker};
    static const Lattice medium[] = {Lattice::Odd, Lattice::Checker, Lattice::Full};
    // Checker stands twice and so fills two of the three slots. Each pool needs exactly three
    // entries, as the draw below picks from three.
    static const Lattice large[] = {Lattice::Checker, Lattice::Checker, Lattice::Odd};
    const Lattice* pool = _recipe.segments < 13 ? small : _recipe.segments < 24 ? medium : large;
    options.lattice = pool[_random.Below(3)];
    if (_recipe.symmetric && !FigureBuilder::HasAxis(options.lattice))
        options.lattice = Lattice::Checker;
    options.symmetric = _recipe.symmetric;
    return _builder.Build(options, _random);
}

bool LevelSearch::Step() {
    if (_done) return true;
    // Failed builds count here too: 24 candidates allow at most 24 * 200 = 4800 builds.
    if (_attempts++ >= _recipe.candidates * kAttemptsPerCandidate) {
        _done = true;
        return true;
    }
    std::optional<Level> level = BuildNext();
    if (level) {
        std::string key = LevelValidator::ShapeKey(*level);
        _builtKeys.push_back(key);
        const bool refused = _forbidden && _forbidden(key);
        if (!refused || _recipe.refusedCount) ++_made;
        if (!refused) {
            const LevelGrader::Grade grade = LevelGrader::Of(*level);
            // With a strict comparison such as Nearest, a tie keeps the earlier figure.
            if (!_best || _better(grade, _best->grade)) {
                _best = Graded{std::move(*level), grade};
                _bestKey = std::move(key);
            }
        }
    }
    if (_made >= _recipe.candidates) _done = true;
    return _done;
}

const std::optional<LevelSearch::Graded>& LevelSearch::Run() {
    while (!Step()) {
    }
    return _best;
}

std::vector<std::string> LevelSearch::RawKeys(const Recipe& recipe, int rows) {
    // Null callbacks will do, because only BuildNext is called on this search and never Step.
    LevelSearch search(recipe, rows, nullptr, nullptr);
    std::vector<std::string> keys;
    while (static_cast<int>(keys.size()) < recipe.candidates &&
           search._attempts++ < recipe.candidates * kAttemptsPerCandidate) {
        if (std::optional<Level> level = search.BuildNext())
            keys.push_back(LevelValidator::ShapeKey(*level));
    }
    return keys;
}
