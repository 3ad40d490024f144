/*
 * Drives LevelSerializer both ways, from JSON text to a series or to groups and back to text.
 * Parsing hands back what it kept together with errors and warnings, so the tests check both what
 * was dropped and what was said about it. An error about a level or a group costs that entry and
 * lets the others load, whereas a warning leaves the level in place. The file name passed beside
 * the text heads the messages.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/LevelSerializer.h"

namespace {
// Looks for a part of a message in any entry, so further errors do not make it fail; tests that
// care about extras also check the list's size. It serves for warnings too.
bool HasError(const std::vector<std::string>& errors, const std::string& text) {
    for (const auto& e : errors) {
        if (e.find(text) != std::string::npos) return true;
    }
    return false;
}

// Levels 1 and 4 are sound. Level 2 has an x of 4 where the 7x7 grid ends at 3, and level 3 has a
// string among its line indexes. Level 4 draws level 1's triangle the other way round, which is no
// error.
const char* kSeries = R"({"levelType": "Normal", "levels": [
  {"levelNo": 1, "pieceIcon": "dot", "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,2,0]},
  {"levelNo": 2, "pieceIcon": "star", "points": [[4,0],[-2,-1],[2,-1]], "line": [0,1,2,0]},
  {"levelNo": 3, "pieceIcon": "moon", "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,"x",0]},
  {"levelNo": 4, "pieceIcon": "sun", "points": [[0,2],[-2,-1],[2,-1]], "line": [2,1,0,2]}
]})";
}  // namespace

TEST(LevelSerializerTest, ABadLevelIsRefusedAndTheRestLoads) {
    const LevelSerializer serializer;
    const auto result = serializer.ParseSeriesText(kSeries, "Normal.json");
    EXPECT_EQ(result.levels.LevelType(), EnumLevelType::Normal);
    ASSERT_EQ(result.levels.levels().size(), 2u);
    EXPECT_EQ(result.levels.levels()[0].LevelNo(), 1);
    EXPECT_EQ(result.levels.levels()[1].LevelNo(), 4);
    // Just the two bad levels are reported. Level 4 raises no complaint about its number: it is
    // fourth in the text, though second among the levels kept.
    EXPECT_EQ(result.errors.size(), 2u) << ::testing::PrintToString(result.errors);
    // The two messages name their level differently. One that was read but breaks a rule goes by
    // its number; one that could not be read goes by its zero-based path, so levels[2] is the
    // level numbered 3.
    EXPECT_TRUE(
        HasError(result.errors, "Normal.json: level 2: point 0 (4,0) is outside the 7x7 grid"));
    EXPECT_TRUE(HasError(result.errors, "Normal.json: levels[2].line[2]: expected an integer"));
}

TEST(LevelSerializerTest, FileLevelProblemsNameTheFileAndTheField) {
    const LevelSerializer serializer;
    struct Case {
        const char* text;
        const char* error;
    };
    // The large integers are chosen so that cutting them to 32 bits would hide the fault:
    // 4294967298 is 2^32 + 2 and would become 2, a valid index into three points; 4294967296 would
    // become 0, and -4294967295 would become 1, the very number the first level should have.
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds, so it arrives
    // as a floating-point value and is refused for its type, not its range.
    const std::vector<Case> cases = {
        {"{\"levelType\": \"Normal\", \"levels\": [", "Special.json: malformed JSON"},
        {"[1, 2]", "Special.json: expected an object at the top"},
        {R"({"levelType": "Bonus", "levels": []})", "Special.json: levelType: \"Bonus\""},
        {R"({"levelType": "Special"})", "Special.json: levels: missing"},
        {R"({"levelType": "Special", "levels": [{"levelNo": "1", "points": [], "line": []}]})",
         "Special.json: levels[0].levelNo: expected an integer"},
        {R"({"levelType": "Special", "levels": [{"levelNo": 1, "points": [[0]], "line": []}]})",
         "Special.json: levels[0].points[0]: expected [x, y]"},
        {R"({"levelType": "Special", "levels": [{"levelNo": 1, "name": 7, "points": [], "line": []}]})",
         "Special.json: levels[0].name: expected a string"},
        {R"({"levelType": "Special", "levels": [{"levelNo": 1, "line": [0, 1]}]})",
         "Special.json: levels[0].points: missing"},
        {R"({"levelType": "Special", "levels": [
            {"levelNo": 1, "points": [[0,0],[1,0]], "line": [0,1]},
            {"levelNo": 1, "points": [[0,0],[0,1]], "line": [0,1]}]})",
         "Special.json: level 1: the number is already used"},
        {R"({"levelType": "Special", "levels": [
            {"levelNo": 2, "points": [[0,0],[1,0]], "line": [0,1]}]})",
         "Special.json: level 2: numbered 2 at position 1"},
        // Numbers are never narrowed to 32 bits, and one beyond any 64-bit value is an error at
        // its field rather than an exception out of the reader.
        {R"({"levelType": "Special", "levels": [
            {"levelNo": 1, "points": [[0,0],[1,0],[0,1]], "line": [0,1,4294967298]}]})",
         "Special.json: levels[0].line[2]: integer 4294967298 out of range"},
        {R"({"levelType": "Special", "levels": [
            {"levelNo": 1, "points": [[0,0],[4294967296,0]], "line": [0,1]}]})",
         "Special.json: levels[0].points[1][0]: integer 4294967296 out of range"},
        {R"({"levelType": "Special", "levels": [
            {"levelNo": -4294967295, "points": [[0,0],[1,0]], "line": [0,1]}]})",
         "Special.json: levels[0].levelNo: integer -4294967295 out of range"},
        {R"({"levelType": "Special", "levels": [
            {"levelNo": 1, "points": [[0,0],[1,0]], "line": [18446744073709551616,1]}]})",
         "Special.json: levels[0].line[0]: expected an integer, found 1.8446744073709552e+19"},
        {R"({"levelType": "Special", "levels": [
            {"levelNo": 1, "points": [[0,0],[1,0]], "line": [0,1]},
            {"levelNo": 2, "points": [[0,0],[1e400,0]], "line": [0,1]}]})",
         "Special.json: levels[1].points[1][0]: number 1e400 is beyond the range of a 64-bit "
         "number"},
    };
    for (const Case& c : cases) {
        const auto result = serializer.ParseSeriesText(c.text, "Special.json");
        EXPECT_TRUE(HasError(result.errors, c.error))
            << c.error << " not in " << ::testing::PrintToString(result.errors);
    }
    // An unclosed nest of 300,000 arrays is refused where it passes the depth limit, in one line
    // with its path cut short.
    const auto deep = serializer.ParseSeriesText(
        R"({"levelType": "Special", "levels": )" + std::string(300000, '['), "Special.json");
    ASSERT_EQ(deep.errors.size(), 1u);
    // The three checks follow the message from left to right: the path starts at the field, its
    // middle is replaced by dots, and the reason comes straight after the last step. Without the
    // cut, the path would spell out every array down to the limit.
    EXPECT_EQ(deep.errors[0].rfind("Special.json: levels[0][0][0]", 0), 0u) << deep.errors[0];
    EXPECT_NE(deep.errors[0].find("[0]...[0]"), std::string::npos) << deep.errors[0];
    EXPECT_NE(deep.errors[0].find("[0]: arrays and objects nested deeper than 256 levels"),
              std::string::npos)
        << deep.errors[0];
}

TEST(LevelSerializerTest, WrittenFilesReadBackTheSame) {
    Levels series(EnumLevelType::Special);
    // Both levels must be sound and numbered by position, because reading back applies the usual
    // checks and would drop a bad one. The second is a square with one diagonal, drawn
    // 0-1-2-3-0-2, and has no icon.
    series.levels().push_back(Level(1, "bolt", {{0, 2}, {-2, -1}, {2, -1}}, {0, 1, 2, 0}));
    series.levels().push_back(
        Level(2, "", {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, {0, 1, 2, 3, 0, 2}));
    // The optional name travels with the level; a level without one writes no field.
    series.levels().back().SetName("envelope \"flap\"");
    const std::string text = LevelSerializer::WriteSeries(series);
    // The quotes inside the name have to be escaped, or they would end the string early and the
    // text would not parse.
    EXPECT_NE(text.find("\"name\": \"envelope \\\"flap\\\"\""), std::string::npos) << text;
    // First and last occurrence in the same place means the field was written once, for level 2.
    EXPECT_EQ(text.find("\"name\""), text.rfind("\"name\""));
    // One level per line keeps diffs small.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
    const auto back = LevelSerializer().ParseSeriesText(text, "Special.json");
    EXPECT_TRUE(back.errors.empty()) << ::testing::PrintToString(back.errors);
    EXPECT_EQ(back.levels.levels(), series.levels());
    EXPECT_EQ(back.levels.LevelType(), EnumLevelType::Special);

    // The second group has no levels, and must still come back as a group with its name.
    LevelGroups groups(
        {LevelGroup{"classic", "Classic", series.levels()}, LevelGroup{"drafts", "Drafts", {}}});
    const auto groupsBack =
        LevelSerializer().ParseGroupsText(LevelSerializer::WriteGroups(groups), "LevelGroups.json");
    EXPECT_TRUE(groupsBack.errors.empty()) << ::testing::PrintToString(groupsBack.errors);
    ASSERT_EQ(groupsBack.groups.groups().size(), 2u);
    EXPECT_EQ(groupsBack.groups.groups()[0].levels, series.levels());
    EXPECT_EQ(groupsBack.groups.groups()[1].name, "Drafts");
}

TEST(LevelSerializerTest, GroupLevelsAreCheckedLikeSeriesLevels) {
    const auto result = LevelSerializer().ParseGroupsText(R"({"groups": [
        {"id": "classic", "name": "Classic", "levels": [
            {"levelNo": 1, "points": [[0,0],[0,0]], "line": [0,1]}]},
        {"id": "classic", "name": "Again", "levels": []},
        {"id": "drafts", "levels": []}]})",
                                                          "LevelGroups.json");
    EXPECT_TRUE(HasError(result.errors,
                         "LevelGroups.json: group classic level 1: point 1 (0,0) is the same"));
    EXPECT_TRUE(
        HasError(result.errors, "LevelGroups.json: groups[1].id: \"classic\" is already used"));
    EXPECT_TRUE(HasError(result.errors, "LevelGroups.json: groups[2].name: expected a string"));
    // A bad level costs only itself, but a repeated id or a missing name costs the whole group. Of
    // the three groups the first is left, and it is empty because its one level has two points at
    // (0,0).
    ASSERT_EQ(result.groups.groups().size(), 1u);
    EXPECT_TRUE(result.groups.groups()[0].levels.empty());
}

TEST(LevelSerializerTest, ALevelThatReadsBadlyLoadsWithAWarning) {
    // Level 1 sits half a cell off the board's centre; level 2 is level 1 turned upside down.
    const auto result = LevelSerializer().ParseSeriesText(
        R"({"levelType": "Normal", "levels": [
  {"levelNo": 1, "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,2,0]},
  {"levelNo": 2, "points": [[0,-2],[-2,1],[2,1]], "line": [0,1,2,0]},
  {"levelNo": 3, "name": "square", "points": [[-2,2],[-2,-2],[2,-2],[2,2]], "line": [0,1,2,3,0]}
]})",
        "Normal.json");
    // Layout faults and repeated figures go to the warnings, so all three levels are kept.
    EXPECT_TRUE(result.errors.empty()) << ::testing::PrintToString(result.errors);
    ASSERT_EQ(result.levels.levels().size(), 3u);
    EXPECT_EQ(result.levels.levels()[2].Name(), "square");
    // The triangle spans x from -2 to 2 and y from -1 to 2, which puts the middle of its box at
    // (0,0.5).
    EXPECT_TRUE(
        HasError(result.warnings, "Normal.json: level 1: the figure's box is centred at (0,0.5)"));
    EXPECT_TRUE(
        HasError(result.warnings, "Normal.json: level 2: the same figure as Normal.json: level 1"));
    // The square runs from -2 to 2 both ways, so its box is centred on (0,0).
    EXPECT_FALSE(HasError(result.warnings, "level 3"));
}
