// The editor's controls as an author uses them: a group and a number, Load, Save, Play and Clear,
// what "modified" means, and what lands in LevelGroups.json (and what happens when it cannot).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/LevelSerializer.h"
#include "editor/GameBoard.h"
#include "editor/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "puzzle/PieceData.h"
#include "tests/editor/EditorSceneFixture.h"

namespace editor_test {
namespace {

namespace fs = std::filesystem;
using V = std::vector<Vector2Int>;
using I = std::vector<std::int32_t>;

// A group "g" with levels 3, 5 and 7 (a triangle, a square, a bow tie) and an empty group "h".
const char* kSmallGroups = R"({"groups": [
  {"id": "g", "name": "Small", "levels": [
    {"levelNo": 3, "pieceIcon": "dot", "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,2,0]},
    {"levelNo": 5, "pieceIcon": "star", "points": [[-2,-2],[-2,2],[2,-2],[2,2]], "line": [0,1,3,2,0]},
    {"levelNo": 7, "pieceIcon": "moon", "points": [[-2,-2],[-2,2],[0,0],[2,-2],[2,2]], "line": [0,1,2,4,3,2,0]}
  ]},
  {"id": "h", "name": "Other", "levels": []}
]})";

std::vector<int> Numbers(const LevelGroup& group) {
    std::vector<int> numbers;
    for (const Level& level : group) numbers.push_back(level.LevelNo());
    return numbers;
}

const Level* Find(const LevelGroup& group, int number) {
    for (const Level& level : group) {
        if (level.LevelNo() == number) return &level;
    }
    return nullptr;
}

bool Enabled(engine::Button* button) {
    return button && button->interactable();
}

TEST_F(EditorSceneTest, ALevelOutOfGridOrderReadsModifiedAndSavesInGridOrderThenSaveAndPlaySwap) {
    Open();
    const std::string original = Text(GroupsFile());
    // The shipped classic 3, and the same figure with its points by x, then y, and the path
    // renumbered to match: what the editor must save.
    const LevelGroups shippedGroups = ReadGroupsFile();
    const Level* shipped = Find(shippedGroups.groups().front(), 3);
    ASSERT_NE(shipped, nullptr);
    const Level before = *shipped;
    V ordered = before.Points();
    std::sort(ordered.begin(), ordered.end(),
              [](Vector2Int a, Vector2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    ASSERT_NE(ordered, before.Points()) << "classic 3 must be stored out of grid order";
    I renumbered;
    for (const std::int32_t k : before.Line()) {
        const auto at = std::find(ordered.begin(), ordered.end(), before.Points()[k]);
        renumbered.push_back(static_cast<std::int32_t>(at - ordered.begin()));
    }

    TypeLevel("3");
    EXPECT_TRUE(Enabled(S().load));
    ClickButton(S().load);
    EXPECT_FALSE(Board().Creating());
    // Classic 3 does not list its points by x, then y: modified at once.
    EXPECT_TRUE(Editor().Dirty());
    EXPECT_TRUE(Enabled(S().save));
    EXPECT_FALSE(Enabled(S().play));

    ClickButton(S().save);
    const LevelGroups saved = ReadGroupsFile();
    const LevelGroup& classic = saved.groups().front();
    EXPECT_EQ(Numbers(classic), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 3}));
    const Level* three = Find(classic, 3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Points(), ordered);
    EXPECT_EQ(three->Line(), renumbered);
    EXPECT_EQ(three->PieceIcon(), before.PieceIcon());  // kept from the level it replaced
    EXPECT_EQ(Text(fs::path(GroupsFile().string() + ".bak")), original);
    EXPECT_NE(Editor().Status().find("Saved level 3"), std::string::npos);

    h.Step();
    EXPECT_FALSE(Editor().Dirty());
    EXPECT_FALSE(Enabled(S().save));
    EXPECT_TRUE(Enabled(S().play));

    // Moving a point to an empty cell of the board modifies the level again.
    Vector2Int empty{-3, -3};
    for (int y = -3; y <= 3; ++y) {
        for (int x = -3; x <= 3; ++x) {
            if (std::find(ordered.begin(), ordered.end(), Vector2Int{x, y}) == ordered.end())
                empty = {x, y};
        }
    }
    Drag(ordered.front(), empty);
    EXPECT_TRUE(Editor().Dirty());
    EXPECT_TRUE(Enabled(S().save));
    EXPECT_FALSE(Enabled(S().play));
}

TEST_F(EditorSceneTest, TheSavedFilePassesTheLevelToolsCheck) {
    Open();
    TypeLevel("3");
    ClickButton(S().load);
    ClickButton(S().save);
    const char* binaryDir = std::getenv("STRAKKA_BINARY_DIR");
    const fs::path tool =
        fs::path(binaryDir ? binaryDir : STRAKKA_BINARY_DIR) / "tools" / "levelgen";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const std::string command = tool.string() + " --check " + GroupsFile().string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    EXPECT_EQ(::pclose(pipe), 0) << output;
}

TEST_F(EditorSceneTest, SavingANumberAgainMovesItToTheEndOfItsGroup) {
    Open(kSmallGroups);
    Click({-1, -1});
    Click({1, -1});
    Click({0, 1});
    Click({-1, -1});
    RightClick({-1, -1});
    TypeLevel("5");
    ClickButton(S().save);
    const LevelGroups saved = ReadGroupsFile();
    EXPECT_EQ(Numbers(saved.groups()[0]), (std::vector<int>{3, 7, 5}));
    const Level* five = Find(saved.groups()[0], 5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->Points(), (V{{-1, -1}, {0, 1}, {1, -1}}));
    EXPECT_EQ(five->Line(), (I{0, 2, 1, 0}));
}

TEST_F(EditorSceneTest, WhileDrawingTheScreenIsDirtyAndNeitherSaveNorPlayIsOffered) {
    Open(kSmallGroups);
    TypeLevel("3");
    ClickButton(S().load);
    ClickButton(S().clear);
    Click({0, 0});
    Click({1, 1});
    EXPECT_TRUE(Board().Creating());
    EXPECT_TRUE(Editor().Dirty());
    EXPECT_FALSE(Enabled(S().save));
    EXPECT_FALSE(Enabled(S().play));
    EXPECT_TRUE(Enabled(S().load));
}

TEST_F(EditorSceneTest, AnotherGroupInTheDropDownMakesTheScreenDirty) {
    Open(kSmallGroups);
    TypeLevel("5");
    ClickButton(S().load);  // 5 is stored in grid order: not modified
    EXPECT_FALSE(Editor().Dirty());
    EXPECT_TRUE(Enabled(S().play));
    ChooseGroup(1);
    h.Step();
    EXPECT_TRUE(Editor().Dirty());
    EXPECT_TRUE(Enabled(S().save));
    EXPECT_FALSE(Enabled(S().play));
    EXPECT_FALSE(Enabled(S().load));  // "Other" has no level 5
}

TEST_F(EditorSceneTest, ANumberTheGroupLacksOrTextThatIsNoNumberLoadsNothing) {
    Open(kSmallGroups);
    TypeLevel("4");
    EXPECT_FALSE(Enabled(S().load));
    Editor().OnLoadLevel();
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "No Level Found with 4"));
    EXPECT_EQ(Editor().Status(), "No Level Found with 4");
    EXPECT_TRUE(Board().Creating());
    EXPECT_TRUE(PieceCells().empty());

    for (const char* text : {"", "abc", "5x", "99999999999"}) {
        S().levelField->SetText(text);
        h.Step();
        EXPECT_EQ(Editor().Level(), 0) << text;
        EXPECT_FALSE(Enabled(S().load)) << text;
        EXPECT_FALSE(Enabled(S().play)) << text;
        if (*text) {
            EXPECT_NE(Editor().Status().find(std::string("Level number: \"") + text),
                      std::string::npos)
                << Editor().Status();
        }
    }
}

TEST_F(EditorSceneTest, AFileThatCannotBeWrittenIsNamedOnScreenAndTheEditIsKept) {
    Open(kSmallGroups);
    const std::string before = Text(GroupsFile());
    // Where the new file would be written first is taken by a folder.
    fs::create_directory(GroupsFile().string() + ".tmp");
    TypeLevel("3");
    ClickButton(S().load);
    Drag({0, 2}, {0, 3});
    ClickButton(S().save);
    EXPECT_NE(Editor().Status().find("Not saved"), std::string::npos);
    EXPECT_NE(Editor().Status().find(GroupsFile().string()), std::string::npos)
        << Editor().Status();
    EXPECT_NE(Editor().Status().find("Is a directory"), std::string::npos) << Editor().Status();
    EXPECT_EQ(Text(GroupsFile()), before);
    EXPECT_TRUE(Editor().Dirty());
    EXPECT_TRUE(Enabled(S().save));
    // The edit is in the group in memory, and goes to disk once the way is clear.
    fs::remove(GroupsFile().string() + ".tmp");
    ClickButton(S().save);
    EXPECT_NE(Editor().Status().find("Saved level 3"), std::string::npos) << Editor().Status();
    const LevelGroups saved = ReadGroupsFile();
    const Level* three = Find(saved.groups()[0], 3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Points(), (V{{-2, -1}, {0, 3}, {2, -1}}));
}

TEST_F(EditorSceneTest, AGroupsFileWithProblemsIsShownAndNeverOverwritten) {
    // Level 5 repeats a point: the game leaves it out, so saving would lose it.
    const std::string damaged = R"({"groups": [{"id": "g", "name": "Small", "levels": [
    {"levelNo": 3, "pieceIcon": "dot", "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,2,0]},
    {"levelNo": 5, "pieceIcon": "dot", "points": [[0,0],[0,0],[1,1]], "line": [0,2,1]}]}]})";
    Open(damaged);
    EXPECT_NE(Editor().Status().find("group g level 5"), std::string::npos) << Editor().Status();
    TypeLevel("3");
    ClickButton(S().load);
    ClickButton(S().save);
    EXPECT_NE(Editor().Status().find("Not saved"), std::string::npos) << Editor().Status();
    EXPECT_EQ(Text(GroupsFile()), damaged);
    EXPECT_FALSE(fs::exists(GroupsFile().string() + ".bak"));
}

TEST_F(EditorSceneTest, AFigureTheGameWouldRefuseIsNotSaved) {
    Open(kSmallGroups);
    const std::string before = Text(GroupsFile());
    // The last segment runs through the point at (0, 0).
    Click({0, 0});
    Click({0, 1});
    Click({-1, 0});
    Click({1, 0});
    RightClick({1, 0});
    TypeLevel("9");
    ClickButton(S().save);
    EXPECT_NE(Editor().Status().find("Not saved: level 9: segment"), std::string::npos)
        << Editor().Status();
    EXPECT_NE(Editor().Status().find("passes through"), std::string::npos) << Editor().Status();
    EXPECT_EQ(Text(GroupsFile()), before);
    EXPECT_EQ(PieceCells().size(), 4u);  // the figure is still on the board
}

// A step undone on one figure is not redone onto the next: Load and Clear leave nothing to redo.
TEST_F(EditorSceneTest, LoadAndClearLeaveNothingToRedo) {
    Open(kSmallGroups);
    struct Case {
        const char* action;
        const char* number;  // typed before Load; null: Clear
    };
    for (const Case c : {Case{"Load 3", "3"}, Case{"Load 5", "5"}, Case{"Clear", nullptr}}) {
        ClickButton(S().clear);
        // The second click puts a point on a cell where level 3 has one; undo makes it redoable.
        Click({0, 2});
        Click({-2, -1});
        Undo();
        ASSERT_EQ(Board().RedoCount(), 1u) << c.action;
        if (c.number) {
            TypeLevel(c.number);
            ClickButton(S().load);
        } else {
            ClickButton(S().clear);
        }
        const V pieces = PieceCells();
        const V path = PathCells();
        EXPECT_EQ(Board().RedoCount(), 0u) << c.action;
        Redo();
        EXPECT_EQ(PieceCells(), pieces) << c.action;
        EXPECT_EQ(PathCells(), path) << c.action;
    }
}

// What Save writes is the figure on the board as the verdict saw it: a path point whose cell
// another point took (what a redo onto another figure once did) is a clash the verdict shows,
// never a segment silently dropped; and a figure changed after the verdict waits for the next.
TEST_F(EditorSceneTest, SaveWritesOnlyTheFigureAsDrawnAndCheckedByTheVerdict) {
    Open(kSmallGroups);
    const std::string before = Text(GroupsFile());
    for (const Vector2Int cell : V{{2, 2}, {0, 2}, {-2, -1}, {2, -1}}) Click(cell);
    RightClick({2, -1});
    // What a redo onto another figure did: a new point on the path's first cell, appended.
    Board().AppendLinePoint(Board().AddPiece(PieceData{{2, 2}}));
    h.Step();
    const Level shown = Editor().GetModifiedLevel();
    EXPECT_EQ(shown.Points().size(), 5u);
    EXPECT_EQ(shown.Line().size(), 5u) << "every drawn segment is in the level";
    TypeLevel("9");
    ClickButton(S().save);
    EXPECT_NE(Editor().Status().find("Not saved: level 9: point"), std::string::npos)
        << Editor().Status();
    EXPECT_NE(Editor().Status().find("is the same as point"), std::string::npos)
        << Editor().Status();
    EXPECT_EQ(Text(GroupsFile()), before);

    // Level 3 is stored out of grid order, so it can be saved at once; moved in the frame of
    // the save, it is refused until the verdict has seen the move.
    TypeLevel("3");
    ClickButton(S().load);
    ASSERT_TRUE(Enabled(S().save));
    Board().MoveShape({1, 0}, true);
    Editor().OnClickSave();
    EXPECT_NE(Editor().Status().find("Not saved: level 3: the figure changed since the verdict"),
              std::string::npos)
        << Editor().Status();
    EXPECT_EQ(Text(GroupsFile()), before);
    h.Step();
    ClickButton(S().save);
    EXPECT_NE(Editor().Status().find("Saved level 3"), std::string::npos) << Editor().Status();
    const LevelGroups saved = ReadGroupsFile();
    const Level* three = Find(saved.groups().front(), 3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Points(), (V{{-1, -1}, {1, 2}, {3, -1}}));
}

}  // namespace
}  // namespace editor_test
