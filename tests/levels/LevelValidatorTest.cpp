/*
 * Runs small hand-made figures through LevelValidator and compares the problems it lists, where an
 * empty list means a pass. Check judges whether a figure is a proper level, and CheckLayout how
 * well it reads on the board; the layout cases must pass Check first, so that what is found there
 * concerns layout alone. The last tests cover the static measures: symmetry, and a shape key that
 * stays the same when a figure is moved, mirrored or redrawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Level.h"
#include "core/LevelValidator.h"

namespace {
struct BrokenCase {
    const char* rule;
    Level level;
    const char* message;
};

// Passes Check, but its box spans y from -1 to 2, so CheckLayout finds it off centre; the layout
// cases use it for that.
const Level kTriangle(1, "dot", {{0, 2}, {-2, -1}, {2, -1}}, {0, 1, 2, 0});

// Each copy breaks exactly one rule and must be reported with exactly that problem.
std::vector<BrokenCase> BrokenCopies() {
    // Breaking one rule without touching another takes care. In the overlap case the segments
    // cover x from -2 to 1 and from -1 to 2 on the same row, so each also has an end of the other
    // on it, yet the overlap must be the one problem reported. In the narrow angle case the
    // directions from (0,0) to (3,0) and (3,1) differ by atan(1/3), about 18.4 degrees, while the
    // triangle's other corners are wide enough.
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
        // The count matters as much as the text: a figure that trips a second rule fails here, so
        // a new rule in the validator may call for changes to these figures.
        ASSERT_EQ(problems.size(), 1u) << c.rule << ": " << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.message), std::string::npos)
            << c.rule << ": got \"" << problems[0] << "\"";
    }
}

TEST(LevelValidatorTest, GridSizeIsAParameter) {
    const Level wide(1, "dot", {{0, 4}, {-2, -1}, {2, -1}}, {0, 1, 2, 0});
    // The grid is centred on (0,0), so an odd size n allows coordinates up to (n-1)/2 either way:
    // size 9 reaches 4 and takes this point, size 5 reaches 2 and refuses the y of 3 below.
    EXPECT_TRUE(LevelValidator(9).Check(wide).empty());
    const auto problems = LevelValidator(5).Check(kTriangle);
    ASSERT_EQ(problems.size(), 0u);  // all within -2..2
    const Level edge(1, "dot", {{0, 3}, {-2, -1}, {2, -1}}, {0, 1, 2, 0});
    ASSERT_EQ(LevelValidator(5).Check(edge).size(), 1u);
    EXPECT_NE(LevelValidator(5).Check(edge)[0].find("outside the 5x5 grid"), std::string::npos);
}

TEST(LevelValidatorTest, LayoutRulesNameWhatReadsBadly) {
    const LevelValidator validator;
    struct Case {
        const char* rule;
        Level level;
        const char* message;  // empty: the layout is tidy
    };
    // Figures behind the messages: the crowded box is 3 by 3 spots, and 6 of 9 is 67%. The
    // sideways triangle spans x from -3 to 0 and y from 0 to 2, so its centre is (-1.5,1).
    const std::vector<Case> cases = {
        {"crowded",
         Level(1, "", {{-1, -1}, {0, -1}, {1, -1}, {1, 1}, {0, 1}, {-1, 1}}, {0, 1, 2, 3, 4, 5, 0}),
         "crowded: 6 points fill 67% of the 9 lattice spots of their box"},
        // Five points in the same box are not crowded: the rule starts at six.
        {"five points",
         Level(1, "", {{-1, -1}, {0, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 1, 2, 3, 4, 0}), ""},
        // The envelope's diagonals cross at (0,-1), a lattice spot with no point on it.
        {"crossing at a spot",
         Level(1, "", {{-2, -3}, {2, -3}, {2, 1}, {-2, 1}, {0, 3}}, {0, 1, 2, 3, 4, 2, 0, 3, 1}),
         "segments (2,1)-(-2,-3) and (-2,1)-(2,-3) cross at an empty lattice spot"},
        // The star's crossings all fall between lattice spots.
        {"crossings between spots",
         Level(1, "", {{0, 3}, {-2, -3}, {3, 1}, {-3, 1}, {2, -3}}, {0, 1, 2, 3, 4, 0}), ""},
        {"off centre", kTriangle,
         "the figure's box is centred at (0,0.5), not on the board's centre"},
        {"off centre sideways", Level(1, "", {{-3, 0}, {0, 0}, {0, 2}}, {0, 1, 2, 0}),
         "centred at (-1.5,1)"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(validator.Check(c.level).empty()) << c.rule;
        const std::vector<std::string> problems = validator.CheckLayout(c.level);
        // A tidy case ends here, since it has no problems[0] for the checks below to read.
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(problems.empty()) << c.rule << ": " << ::testing::PrintToString(problems);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.rule << ": " << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.message), std::string::npos)
            << c.rule << ": got \"" << problems[0] << "\"";
    }
}

TEST(LevelValidatorTest, SymmetryCountsMirrorsAndTurns) {
    // The house is its own mirror image left to right. The bolt has no mirror line, but (x,y) to
    // (-x,-y) maps it onto itself. The flag's triangle alone would mirror about y = 1; the pole
    // down to (-2,-3) spoils it.
    const Level house(1, "", {{-2, 0}, {-2, -3}, {2, -3}, {2, 0}, {0, 3}}, {0, 1, 2, 3, 4, 0, 3});
    const Level bolt(1, "", {{2, 3}, {-2, 0}, {2, 0}, {-2, -3}}, {0, 1, 2, 3});  // a half turn
    const Level flag(1, "", {{-2, -3}, {-2, 3}, {2, 1}, {-2, -1}}, {0, 3, 1, 2, 3});
    EXPECT_TRUE(LevelValidator::MeasureLayout(house).symmetric);
    EXPECT_TRUE(LevelValidator::MeasureLayout(bolt).symmetric);
    EXPECT_FALSE(LevelValidator::MeasureLayout(flag).symmetric);
}

TEST(LevelValidatorTest, AFigureMovedMirroredOrTurnedIsNotANewLevel) {
    const Level fish(1, "", {{-3, 0}, {-1, 2}, {1, 0}, {3, 2}, {3, -2}, {-1, -2}},
                     {0, 1, 2, 3, 4, 2, 5, 0});
    // The same fish mirrored about the diagonal, moved, its points listed in another order and
    // drawn the other way round.
    std::vector<Vector2Int> turned;
    // Swapping x and y mirrors the fish about the diagonal, and the added 1 moves it one cell:
    // (-3,0) becomes (1,-3).
    for (const Vector2Int p : fish.Points()) turned.push_back({p.y + 1, p.x});
    std::reverse(turned.begin(), turned.end());
    std::vector<std::int32_t> back;
    // Reversing the six points turned index i into 5 - i, so the line needs the same change to
    // join the same spots. Walked backwards it becomes 5, 0, 3, 1, 2, 3, 4, 5.
    for (auto it = fish.Line().rbegin(); it != fish.Line().rend(); ++it) back.push_back(5 - *it);
    const Level copy(2, "", turned, back);
    // One segment fewer is another figure.
    const Level other(3, "", fish.Points(), {0, 1, 2, 3, 4, 2, 5});

    EXPECT_EQ(LevelValidator::ShapeKey(fish), LevelValidator::ShapeKey(copy));
    // The list holds pointers, so the levels must outlive the call. The later entry is reported
    // against the earlier one, and the third draws no message although it has all of the fish's
    // points.
    const std::vector<std::string> repeats =
        LevelValidator::CheckDistinct({{"Normal.json: level 1", &fish},
                                       {"Special.json: level 2", &copy},
                                       {"Normal.json: level 3", &other}});
    ASSERT_EQ(repeats.size(), 1u) << ::testing::PrintToString(repeats);
    EXPECT_EQ(repeats[0],
              "Special.json: level 2: the same figure as Normal.json: level 1 (moved, mirrored or "
              "turned)");
}
