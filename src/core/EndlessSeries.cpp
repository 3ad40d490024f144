#include "core/EndlessSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/FigureLibrary.h"
#include "core/Random.h"

namespace {
constexpr std::uint64_t kBandStream = 1;
constexpr std::uint64_t kShapeStream = 2;
constexpr std::uint64_t kSearchStream = 3;
// The kind of figure is drawn per level, so the search cannot make every level one kind.
constexpr double kForcedShare = 0.65;
constexpr double kSymmetricShare = 0.72;
}  // namespace

EndlessSeries::EndlessSeries(const std::vector<Level>& normal, const std::vector<Level>& special,
                             int rows)
    : _rows(rows) {
    std::vector<Level> sorted = normal;
    std::sort(sorted.begin(), sorted.end(),
              [](const Level& a, const Level& b) { return a.LevelNo() < b.LevelNo(); });
    const std::size_t from = sorted.size() > BASE_LEVELS ? sorted.size() - BASE_LEVELS : 0;
    double sum = 0;
    for (std::size_t i = from; i < sorted.size(); ++i) sum += LevelGrader::Of(sorted[i]).score;
    _base = sorted.size() > from ? sum / static_cast<double>(sorted.size() - from) : 30.0;

    // The named figures: the library's and the reserve's that no shipped level shows.
    const LevelJob::Keys shipped = LevelJob::KeysOf({&normal, &special});
    const std::vector<Level> library = FigureLibrary::All(rows);
    const std::vector<Level> reserve = FigureLibrary::Reserve(rows);
    for (const std::vector<Level>* list : {&library, &reserve}) {
        for (const Level& figure : *list) {
            if (!shipped->count(LevelValidator::ShapeKey(figure))) _figures.push_back(figure);
        }
    }
    // A named figure comes back after FIGURE_EVERY x (their count) levels: fewer figures than
    // fit in the window would repeat one inside it, so then no level is a named figure.
    if (static_cast<int>(_figures.size()) * FIGURE_EVERY <= WINDOW) _figures.clear();
    // Generated levels repeat neither a shipped figure nor a named one.
    _refused = LevelJob::KeysOf({&normal, &special, &library, &reserve});
}

int EndlessSeries::RawBand(int n) const {
    // The first level sits on the base grade, where the normal series ended.
    if (n <= 1) return 1;
    Random random(Random::Mix(SEED, kBandStream, static_cast<std::uint64_t>(n)));
    return random.Below(BANDS);
}

EndlessSeries::Plan EndlessSeries::PlanOf(int n) const {
    Plan plan;
    plan.number = n;
    plan.band = RawBand(n);
    // Never the hardest twice in a row. The level before was hardest only if it drew the
    // hardest band, so looking at its draw (not its outcome) keeps each plan free of history.
    if (plan.band == HARDEST && RawBand(n - 1) == HARDEST) plan.band = HARDEST - 1;
    Random shape(Random::Mix(SEED, kShapeStream, static_cast<std::uint64_t>(n)));
    plan.target = _base + (plan.band - 1) * BAND_STEP + (shape.Real() * 2.0 - 1.0);
    if (!_figures.empty() && n % FIGURE_EVERY == FIGURE_AT) {
        plan.figure = (n / FIGURE_EVERY) % static_cast<int>(_figures.size());
    }
    const bool forced = shape.Chance(kForcedShare);
    plan.recipe.stream = Random::Mix(SEED, kSearchStream, static_cast<std::uint64_t>(n));
    plan.recipe.segments = std::round(LevelSearch::SegmentsForGrade(plan.target));
    plan.recipe.jitterSegments = false;
    plan.recipe.forcedShare = forced ? 1.0 : 0.0;
    plan.recipe.symmetric = shape.Chance(kSymmetricShare);
    plan.recipe.candidates = CANDIDATES;
    plan.recipe.refusedCount = true;
    return plan;
}

LevelJob EndlessSeries::Start(int n, std::shared_ptr<RawKeyCache> cache) const {
    const Plan plan = PlanOf(n);
    const auto& icons = LevelValidator::KnownIcons();
    const std::string& icon = icons[static_cast<std::size_t>(n - 1) % icons.size()];
    if (plan.figure >= 0) {
        const Level& figure = _figures[static_cast<std::size_t>(plan.figure)];
        Level level(n, icon, figure.Points(), figure.Line());
        level.SetName(figure.Name());
        return LevelJob(std::move(level));
    }
    // A figure can only equal another with the same segment count and the same number of odd
    // points (a forced start or none), so only earlier levels of that kind are looked at.
    const int segments = LevelSearch::SegmentsOf(plan.recipe);
    std::vector<LevelSearch::Recipe> avoid;
    for (int m = std::max(1, n - WINDOW); m < n; ++m) {
        const Plan earlier = PlanOf(m);
        if (earlier.figure >= 0) continue;
        if (earlier.recipe.forcedShare != plan.recipe.forcedShare) continue;
        if (LevelSearch::SegmentsOf(earlier.recipe) != segments) continue;
        avoid.push_back(earlier.recipe);
    }
    return LevelJob(_refused, std::move(avoid), plan.recipe, plan.target, _rows, n, icon,
                    std::move(cache));
}
