#include "ContentGenerator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "FigureBuilder.h"
#include "HandmadeFigures.h"
#include "puzzle/Random.h"

namespace {
constexpr std::uint64_t kNormalStream = 1;
constexpr std::uint64_t kSpecialStream = 2;
constexpr std::uint64_t kStartStream = 3;
constexpr int kFirstGenerated = 13;
constexpr int kCandidates = 24;

Level Renumbered(const Level& level, int number, const std::string& icon) {
    return Level(number, icon, level.Points(), level.Line());
}

// A generated figure can grow from any corner of the grid; moving it so that its bounding box
// sits on the board's centre makes it read as intended on the phone and on the level cards.
Level Centred(const Level& level) {
    const auto& points = level.Points();
    if (points.empty()) return level;
    int minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vector2Int& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Floor of the half-sum keeps the figure inside the grid whatever the parity of its size.
    const int dx = static_cast<int>(std::floor((minX + maxX) / 2.0));
    const int dy = static_cast<int>(std::floor((minY + maxY) / 2.0));
    if (dx == 0 && dy == 0) return level;
    std::vector<Vector2Int> moved;
    moved.reserve(points.size());
    for (const Vector2Int& p : points) moved.push_back({p.x - dx, p.y - dy});
    return Level(level.LevelNo(), level.PieceIcon(), moved, level.Line());
}
}  // namespace

double ContentGenerator::TargetSegments(int levelNo) {
    const double t = std::clamp(
        static_cast<double>(levelNo - kFirstGenerated) / (NORMAL_COUNT - kFirstGenerated), 0.0,
        1.0);
    return 9.0 + 23.0 * std::pow(t, 0.9);
}

double ContentGenerator::TargetGrade(int levelNo) {
    const double t = std::clamp(
        static_cast<double>(levelNo - kFirstGenerated) / (NORMAL_COUNT - kFirstGenerated), 0.0,
        1.0);
    return 14.0 + 46.0 * std::pow(t, 0.95);
}

template <typename Better>
ContentGenerator::Graded ContentGenerator::Best(std::uint64_t stream, double segments,
                                                double forcedShare, int count,
                                                Better better) const {
    Random random(stream);
    const FigureBuilder builder(_rows);
    std::optional<Graded> best;
    int made = 0;
    for (int attempt = 0; made < count && attempt < count * 40; ++attempt) {
        FigureBuilder::Options options;
        options.segments = static_cast<int>(std::lround(segments)) + random.Between(-1, 1);
        options.forcedStart = random.Chance(forcedShare);
        options.reuse = 0.3 + 0.7 * random.Real();
        // Small figures look best on the wide lattices; big ones need the dense ones.
        using Lattice = FigureBuilder::Options::Lattice;
        static const Lattice small[] = {Lattice::Even, Lattice::Odd, Lattice::Checker};
        static const Lattice medium[] = {Lattice::Odd, Lattice::Checker, Lattice::Full};
        static const Lattice large[] = {Lattice::Checker, Lattice::Checker, Lattice::Odd};
        const Lattice* pool = segments < 13 ? small : segments < 24 ? medium : large;
        options.lattice = pool[random.Below(3)];
        options.symmetric = FigureBuilder::HasAxis(options.lattice) && random.Chance(0.5);
        std::optional<Level> level = builder.Build(options, random);
        if (!level) continue;
        ++made;
        const LevelGrader::Grade grade = LevelGrader::Of(*level);
        Graded candidate{std::move(*level), grade};
        if (!best || better(candidate.grade, best->grade)) best = std::move(candidate);
    }
    if (!best)
        throw std::runtime_error("no figure could be built near " + std::to_string(segments) +
                                 " segments");
    return std::move(*best);
}

ContentGenerator::Content ContentGenerator::Generate() const {
    const auto& icons = LevelValidator::KnownIcons();
    Content content;
    for (const Level& level : HandmadeFigures::All()) {
        content.normal.push_back({level, LevelGrader::Of(level)});
    }
    for (int n = kFirstGenerated; n <= NORMAL_COUNT; ++n) {
        const double target = TargetGrade(n);
        // Whether the start is forced is drawn for the level first, so that the picker, which
        // chases the target grade, cannot make nearly every level a forced one: free starts
        // (closed figures) stay common all the way up.
        const double forcedShare = 0.45 + 0.25 * (n - kFirstGenerated) / NORMAL_COUNT;
        Random start(Random::Mix(_seed, kStartStream, n));
        const double forced = start.Chance(forcedShare) ? 1.0 : 0.0;
        Graded made =
            Best(Random::Mix(_seed, kNormalStream, n), TargetSegments(n), forced, kCandidates,
                 [&](const LevelGrader::Grade& a, const LevelGrader::Grade& b) {
                     return std::abs(a.score - target) < std::abs(b.score - target);
                 });
        made.level = Centred(Renumbered(made.level, n, icons[(n - 1) % icons.size()]));
        content.normal.push_back(std::move(made));
    }
    for (int k = 1; k <= SPECIAL_COUNT; ++k) {
        // A notch above every normal level around the place where this one is offered.
        const int at = k * SPECIAL_EVERY;
        double bar = 0;
        for (int n = std::max(1, at - 2); n <= std::min(NORMAL_COUNT, at + 2); ++n) {
            bar = std::max(bar, content.normal[n - 1].grade.score);
        }
        const double floor = bar + 2.0;
        const double target = bar * 1.12 + 3.0;
        Graded made = Best(Random::Mix(_seed, kSpecialStream, k),
                           std::min(34.0, TargetSegments(at) + 4.0), 0.8, kCandidates * 2,
                           [&](const LevelGrader::Grade& a, const LevelGrader::Grade& b) {
                               const bool aAbove = a.score >= floor;
                               const bool bAbove = b.score >= floor;
                               if (aAbove != bAbove) return aAbove;
                               if (!aAbove) return a.score > b.score;
                               return std::abs(a.score - target) < std::abs(b.score - target);
                           });
        made.level = Centred(Renumbered(made.level, k, icons[(k * 3 + 1) % icons.size()]));
        content.special.push_back(std::move(made));
    }

    LevelGroup classic{"classic", "Classic", {}};
    LevelGroup generated{"generated", "Generated", {}};
    LevelGroup drafts{"drafts", "Drafts", {}};
    for (int n = 1; n < kFirstGenerated; ++n) {
        const Level& l = content.normal[n - 1].level;
        classic.levels.push_back(Renumbered(l, n, l.PieceIcon()));
    }
    for (int i = 0; i < 24; ++i) {
        const Level& l = content.normal[kFirstGenerated - 1 + i].level;
        generated.levels.push_back(Renumbered(l, i + 1, l.PieceIcon()));
    }
    for (int i = 0; i < 8; ++i) {
        const Level& l = content.special[i].level;
        drafts.levels.push_back(Renumbered(l, i + 1, l.PieceIcon()));
    }
    content.groups = LevelGroups({classic, generated, drafts});
    return content;
}
