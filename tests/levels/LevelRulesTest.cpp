#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/FigureBuilder.h"
#include "core/FigureSoFar.h"
#include "core/Level.h"
#include "core/LevelRules.h"
#include "core/LevelValidator.h"
#include "core/Random.h"

namespace {
// What the validator says against a level, among the rules of the list: its play problems and
// the layout problem the list holds (the other layout measures judge the whole figure).
std::vector<std::string> ValidatorFaults(const LevelValidator& validator, const Level& level) {
    std::vector<std::string> faults = validator.Check(level);
    for (const std::string& p : validator.CheckLayout(level)) {
        if (p.find("cross at an empty lattice spot") != std::string::npos) faults.push_back(p);
    }
    return faults;
}
}  // namespace

// The generator's walk and the validator read the same list: a step the walk may take is exactly
// one after which the validator finds nothing, on random walks that run off the board, double
// back, pass over points, overlap and cross.
TEST(LevelRulesTest, AWalkTakesAStepExactlyWhenTheValidatorPassesTheFigure) {
    const LevelValidator validator(7);
    Random random(11);
    int taken = 0, refused = 0;
    std::set<std::size_t> rulesThatRefused;
    for (int walkNo = 0; walkNo < 150; ++walkNo) {
        FigureSoFar figure(7);
        std::vector<Vector2Int> walk = {{random.Between(-2, 2), random.Between(-2, 2)}};
        for (int attempt = 0; attempt < 40 && walk.size() < 16; ++attempt) {
            const Vector2Int from = walk.back();
            const Vector2Int to{from.x + random.Between(-3, 3), from.y + random.Between(-3, 3)};
            const FigureSoFar::NewSegment segment =
                figure.Propose(from, to, static_cast<int>(walk.size()) - 1);

            LevelRules::Report report(true);
            LevelRules::CheckStep(figure, segment, LevelRules::Every, report);
            for (const LevelRules::Fault& fault : report.Faults())
                rulesThatRefused.insert(fault.rule);
            // The builder's quick form (no messages, stops at the first fault) says the same.
            LevelRules::Report quick(false);
            LevelRules::CheckStep(figure, segment, LevelRules::Every, quick);
            ASSERT_EQ(quick.Any(), report.Any());

            std::vector<Vector2Int> longer = walk;
            longer.push_back(to);
            const std::vector<std::string> found =
                ValidatorFaults(validator, FigureBuilder::ToLevel(longer));
            ASSERT_EQ(report.Any(), !found.empty())
                << "walk " << walkNo << ", step to (" << to.x << "," << to.y
                << "): " << ::testing::PrintToString(found);
            if (report.Any()) {
                ++refused;
                continue;
            }
            ++taken;
            figure.Add(segment);
            walk = longer;
        }
    }
    EXPECT_GT(taken, 300);
    EXPECT_GT(refused, 300);
    // Every rule refused some step, but the one for two points on one spot, which a walk that
    // finds its points by place cannot break.
    EXPECT_EQ(rulesThatRefused.size(), LevelRules::All().size() - 1);
}
