#include "ContentGenerator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/FigureLibrary.h"
#include "core/LevelSearch.h"
#include "core/Random.h"

namespace {
constexpr std::uint64_t kNormalStream = 1;
constexpr std::uint64_t kSpecialStream = 2;
constexpr std::uint64_t kStartStream = 3;
constexpr std::uint64_t kSymmetryStream = 4;
constexpr int kCandidates = 24;
// Every third figure past the opening is kept for the special levels.
constexpr int kSpecialShareOfFigures = 3;

Level Renumbered(const Level& level, int number, const std::string& icon) {
    Level copy(number, icon, level.Points(), level.Line());
    copy.SetName(level.Name());
    return copy;
}
}  // namespace

template <typename Better>
ContentGenerator::Graded ContentGenerator::Best(std::uint64_t stream, double segments,
                                                double forcedShare, bool symmetric, int count,
                                                std::set<std::string>& taken, Better better) const {
    LevelSearch::Recipe recipe;
    recipe.stream = stream;
    recipe.segments = segments;
    recipe.forcedShare = forcedShare;
    recipe.symmetric = symmetric;
    recipe.candidates = count;
    LevelSearch search(
        recipe, _rows, [&](const std::string& key) { return taken.count(key) > 0; }, better);
    const std::optional<LevelSearch::Graded>& best = search.Run();
    if (!best)
        throw std::runtime_error("no figure could be built near " + std::to_string(segments) +
                                 " segments");
    taken.insert(search.BestKey());
    return {best->level, best->grade};
}

namespace {

// How many lines meet at each point of a level.
std::vector<int> Degrees(const Level& level) {
    std::vector<int> degree(level.Points().size(), 0);
    const auto& line = level.Line();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        ++degree[static_cast<std::size_t>(line[i])];
        ++degree[static_cast<std::size_t>(line[i + 1])];
    }
    return degree;
}

// A start the player must find: two points with an odd number of lines, one where three meet.
bool ForcedStartWithABranch(const Level& level) {
    const std::vector<int> degree = Degrees(level);
    const auto odd = std::count_if(degree.begin(), degree.end(), [](int d) { return d % 2; });
    return odd == 2 && std::any_of(degree.begin(), degree.end(), [](int d) { return d >= 3; });
}

// A real choice on the way: a point where four lines meet.
bool AChoiceOnTheWay(const Level& level) {
    const std::vector<int> degree = Degrees(level);
    return std::any_of(degree.begin(), degree.end(), [](int d) { return d >= 4; });
}

// Moves the easiest figure at or after `to` that `wanted` accepts to `to` (the others keep their
// order); nothing moves when none does.
template <class Wanted>
void Promote(std::vector<ContentGenerator::Graded>& figures, std::size_t to, Wanted wanted) {
    for (std::size_t i = to; i < figures.size(); ++i) {
        if (!wanted(figures[i].level)) continue;
        std::rotate(figures.begin() + static_cast<std::ptrdiff_t>(to),
                    figures.begin() + static_cast<std::ptrdiff_t>(i),
                    figures.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return;
    }
}

}  // namespace

void ContentGenerator::TeachInTheOpening(std::vector<Graded>& opening) {
    // Level 1 is the easiest loop; level 2 the first figure whose start is forced (the lesson
    // "start at a point with an odd number of lines"); by level 4 a point where the player must
    // choose which way to go on.
    if (opening.size() < 4) return;
    Promote(opening, 1, ForcedStartWithABranch);
    bool choiceSeen = false;
    for (std::size_t i = 0; i < 4; ++i)
        choiceSeen = choiceSeen || AChoiceOnTheWay(opening[i].level);
    if (!choiceSeen) Promote(opening, 3, AChoiceOnTheWay);
}

ContentGenerator::Content ContentGenerator::Generate() const {
    const auto& icons = LevelValidator::KnownIcons();
    std::set<std::string> taken;

    // The library in order of grade (ties by name, so the order never depends on the library's
    // own order); the easiest figure (the triangle) opens the game.
    std::vector<Graded> figures;
    for (Level& level : FigureLibrary::All(_rows)) {
        taken.insert(LevelValidator::ShapeKey(level));
        const LevelGrader::Grade grade = LevelGrader::Of(level);
        figures.push_back({std::move(level), grade});
    }
    std::stable_sort(figures.begin(), figures.end(), [](const Graded& a, const Graded& b) {
        if (a.grade.score != b.grade.score) return a.grade.score < b.grade.score;
        return a.level.Name() < b.level.Name();
    });
    if (static_cast<int>(figures.size()) < OPENING + kSpecialShareOfFigures)
        throw std::runtime_error("the figure library has too few figures for the opening");
    std::vector<Graded> normalFigures(figures.begin(), figures.begin() + OPENING);
    TeachInTheOpening(normalFigures);
    std::vector<Graded> specialFigures;
    std::vector<Graded> spreadFigures;
    for (std::size_t i = OPENING; i < figures.size(); ++i) {
        // The two hardest figures are the last special levels' own: nothing normal is harder.
        const bool forSpecial =
            (i - OPENING) % kSpecialShareOfFigures == kSpecialShareOfFigures - 1 ||
            i + 2 >= figures.size();
        (forSpecial ? specialFigures : spreadFigures).push_back(figures[i]);
    }

    // The rest of the normal figures sit where the climb reaches their grade, never more than
    // five levels apart (so every block of five has one) and in order of grade; generated levels
    // between two figures aim at grades between theirs, so the series climbs in order.
    const int spread = static_cast<int>(spreadFigures.size());
    const double startGrade = normalFigures.back().grade.score;
    auto climb = [&](int n) {  // the grade the series aims at for level n
        const double t = static_cast<double>(n - OPENING - 1) / (NORMAL_COUNT - OPENING - 1);
        return startGrade + (TOP_GRADE - startGrade) * std::pow(std::clamp(t, 0.0, 1.0), 1.3);
    };
    std::vector<int> figureAt(NORMAL_COUNT + 1, -1);
    int previous = OPENING;
    for (int i = 0; i < spread; ++i) {
        int ideal = OPENING + 1;
        while (ideal < NORMAL_COUNT && climb(ideal) < spreadFigures[i].grade.score) ++ideal;
        const int left = spread - 1 - i;  // figures still to place after this one
        const int lo = std::max(previous + 1, NORMAL_COUNT - 4 - 5 * left);
        const int hi = std::min(previous + 5, NORMAL_COUNT - left);
        const int at = std::clamp(ideal, lo, std::max(lo, hi));
        figureAt[at] = i;
        previous = at;
    }
    auto targetAt = [&](int n) {
        int before = n, after = n;
        while (before > OPENING && figureAt[before] < 0) --before;
        while (after <= NORMAL_COUNT && figureAt[after] < 0) ++after;
        const double low = before > OPENING ? spreadFigures[figureAt[before]].grade.score
                                            : normalFigures.back().grade.score;
        // Past the last figure the climb holds: the hardest figures end the special series.
        if (after > NORMAL_COUNT) return low;
        const double high = spreadFigures[figureAt[after]].grade.score;
        return low + (high - low) * (n - before) / static_cast<double>(after - before);
    };

    Content content;
    for (const Graded& f : normalFigures) {
        const int n = static_cast<int>(content.normal.size()) + 1;
        content.normal.push_back({Renumbered(f.level, n, icons[(n - 1) % icons.size()]), f.grade});
    }
    for (int n = OPENING + 1; n <= NORMAL_COUNT; ++n) {
        const std::string& icon = icons[(n - 1) % icons.size()];
        if (figureAt[n] >= 0) {
            const Graded& f = spreadFigures[figureAt[n]];
            content.normal.push_back({Renumbered(f.level, n, icon), f.grade});
            continue;
        }
        const double target = targetAt(n);
        // Whether the start is forced, and whether the figure is mirror-symmetric, is drawn for
        // the level first, so that the picker, which chases the target grade, cannot make
        // nearly every level one kind.
        const double forcedShare = 0.45 + 0.25 * (n - OPENING) / NORMAL_COUNT;
        Random start(Random::Mix(_seed, kStartStream, n));
        const double forced = start.Chance(forcedShare) ? 1.0 : 0.0;
        Random symmetry(Random::Mix(_seed, kSymmetryStream, n));
        const bool symmetric = symmetry.Chance(SYMMETRIC_SHARE);
        Graded made = Best(Random::Mix(_seed, kNormalStream, n),
                           LevelSearch::SegmentsForGrade(target), forced, symmetric, kCandidates,
                           taken, [&](const LevelGrader::Grade& a, const LevelGrader::Grade& b) {
                               return std::abs(a.score - target) < std::abs(b.score - target);
                           });
        made.level = Renumbered(made.level, n, icon);
        content.normal.push_back(std::move(made));
    }

    std::vector<bool> figureUsed(specialFigures.size(), false);
    for (int k = 1; k <= SPECIAL_COUNT; ++k) {
        // A notch above every normal level around the place where this one is offered.
        const int at = k * SPECIAL_EVERY;
        double bar = 0;
        for (int n = std::max(1, at - 2); n <= std::min(NORMAL_COUNT, at + 2); ++n) {
            bar = std::max(bar, content.normal[n - 1].grade.score);
        }
        const double floor = bar + 1.0;
        const double target = bar * 1.12 + 3.0;
        const std::string& icon = icons[(k * 3 + 1) % icons.size()];
        // The easiest unused figure above the bar, if one is near enough.
        int pick = -1;
        for (std::size_t i = 0; i < specialFigures.size(); ++i) {
            const double g = specialFigures[i].grade.score;
            if (!figureUsed[i] && g >= floor && g <= target * 1.15 + 2.0) {
                pick = static_cast<int>(i);
                break;
            }
        }
        if (pick >= 0) {
            figureUsed[pick] = true;
            const Graded& f = specialFigures[pick];
            content.special.push_back({Renumbered(f.level, k, icon), f.grade});
            continue;
        }
        Random symmetry(Random::Mix(_seed, kSymmetryStream, 1000 + k));
        Graded made =
            Best(Random::Mix(_seed, kSpecialStream, k), LevelSearch::SegmentsForGrade(target), 0.8,
                 symmetry.Chance(SYMMETRIC_SHARE), kCandidates * 2, taken,
                 [&](const LevelGrader::Grade& a, const LevelGrader::Grade& b) {
                     const bool aAbove = a.score >= floor;
                     const bool bAbove = b.score >= floor;
                     if (aAbove != bAbove) return aAbove;
                     if (!aAbove) return a.score > b.score;
                     return std::abs(a.score - target) < std::abs(b.score - target);
                 });
        made.level = Renumbered(made.level, k, icon);
        content.special.push_back(std::move(made));
    }

    LevelGroup classic{"classic", "Classic", {}};
    LevelGroup generated{"generated", "Generated", {}};
    LevelGroup drafts{"drafts", "Drafts", {}};
    for (int n = 1; n <= 12; ++n) {
        const Level& l = content.normal[n - 1].level;
        classic.levels.push_back(Renumbered(l, n, l.PieceIcon()));
    }
    for (const Graded& g : content.normal) {
        if (!g.level.Name().empty() || generated.levels.size() >= 24) continue;
        const int number = static_cast<int>(generated.levels.size()) + 1;
        generated.levels.push_back(Renumbered(g.level, number, g.level.PieceIcon()));
    }
    for (int i = 0; i < 8; ++i) {
        const Level& l = content.special[i].level;
        drafts.levels.push_back(Renumbered(l, i + 1, l.PieceIcon()));
    }
    content.groups = LevelGroups({classic, generated, drafts});
    return content;
}
