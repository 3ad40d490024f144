#include <gtest/gtest.h>

#include "puzzle/Level.h"
#include "puzzle/LevelValidator.h"

namespace {
struct BrokenCase {
    const char* rule;
    Level level;
    const char* message;
};

const Level kTriangle(1, "dot", {{0, 2}, {-2, -1}, {2, -1}}, {0, 1, 2, 0});

// Each copy breaks exactly one rule and must be reported with exactly that problem.
std::vector<BrokenCase> BrokenCopies() {
    return {
        {"outside the grid", Level(1, "dot", {{0, 4}, {-2, -1}, {2, -1}}, {0, 1, 2, 0}),
         "point 0 (0,4) is outside the 7x7 grid"},
        {"repeated point", Level(1, "dot", {{0, 2}, {-2, -1}, {2, -1}, {0, 2}}, {0, 1, 2, 3}),
         "point 3 (0,2) is the same as point 0"},
        {"index out of range", Level(1, "dot", {{0, 2}, {-2, -1}, {2, -1}}, {0, 1, 2, 5}),
         "line[3]: index 5 out of range (3 points)"},
        {"segment to itself", Level(1, "dot", {{0, 2}, {-2, -1}, {2, -1}}, {0, 1, 1, 2, 0}),
         "line[1]..line[2]: segment joins point 1 to itself"},
        {"segment twice", Level(1, "dot", {{0, 2}, {-2, -1}, {2, -1}}, {0, 1, 2, 0, 1}),
         "segment 0-1 is drawn twice (line[0] and line[3])"},
        {"through a point", Level(1, "dot", {{-2, 0}, {2, 0}, {0, 0}, {0, 2}}, {0, 1, 3, 2}),
         "segment 0-1 passes through point 2 (0,0)"},
        {"overlap", Level(1, "dot", {{-2, 0}, {1, 0}, {0, 2}, {-1, 0}, {2, 0}}, {0, 1, 2, 3, 4}),
         "segments 0-1 and 3-4 overlap along a line"},
        {"narrow angle", Level(1, "dot", {{3, 0}, {0, 0}, {3, 1}}, {0, 1, 2, 0}),
         "segments 1-0 and 1-2 meet at point 1 (0,0) at 18.4 degrees (less than 30)"},
        {"not connected", Level(1, "dot", {{0, 2}, {-2, -1}, {2, -1}, {3, 3}}, {0, 1, 2, 0}),
         "point 3 (3,3) is not on any segment (the figure is not connected)"},
        {"no points", Level(1, "dot", {}, {}), "has no points"},
        {"no segment", Level(1, "dot", {{0, 0}}, {0}), "line has 1 entries"},
        {"unknown icon", Level(1, "cat", {{0, 2}, {-2, -1}, {2, -1}}, {0, 1, 2, 0}),
         "pieceIcon \"cat\" is not a sprite of the game"},
    };
}
}  // namespace

TEST(LevelValidatorTest, SoundFiguresPass) {
    const LevelValidator validator;
    EXPECT_TRUE(validator.Check(kTriangle).empty());
    // Segments may cross without a shared point (the star), and icons may be absent.
    const Level star(1, "", {{0, 3}, {-2, -3}, {3, 1}, {-3, 1}, {2, -3}}, {0, 1, 2, 3, 4, 0});
    EXPECT_TRUE(validator.Check(star).empty());
}

TEST(LevelValidatorTest, EachBrokenCopyIsReportedWithItsProblem) {
    const LevelValidator validator;
    for (const BrokenCase& c : BrokenCopies()) {
        const std::vector<std::string> problems = validator.Check(c.level);
        ASSERT_EQ(problems.size(), 1u) << c.rule << ": " << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.message), std::string::npos)
            << c.rule << ": got \"" << problems[0] << "\"";
    }
}

TEST(LevelValidatorTest, GridSizeIsAParameter) {
    const Level wide(1, "dot", {{0, 4}, {-2, -1}, {2, -1}}, {0, 1, 2, 0});
    EXPECT_TRUE(LevelValidator(9).Check(wide).empty());
    const auto problems = LevelValidator(5).Check(kTriangle);
    ASSERT_EQ(problems.size(), 0u);  // all within -2..2
    const Level edge(1, "dot", {{0, 3}, {-2, -1}, {2, -1}}, {0, 1, 2, 0});
    ASSERT_EQ(LevelValidator(5).Check(edge).size(), 1u);
    EXPECT_NE(LevelValidator(5).Check(edge)[0].find("outside the 5x5 grid"), std::string::npos);
}
