// The moves panel: rows added with its button, selected by a click, given the coordinate of a
// board cell holding a point, deleted with the rest renumbering, and written and read as a list.
#include <gtest/gtest.h>

#include "editor/MoveTileUI.h"
#include "editor/MovesPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/editor/EditorSceneFixture.h"

namespace editor_test {
namespace {

using Korvo::Strakka::LevelEditor::MoveTileUI;
using V = std::vector<Vector2Int>;

class MovesPanelTest : public EditorSceneTest {
  protected:
    Korvo::Strakka::LevelEditor::MovesPanel& Panel() { return *S().moves; }
    MoveTileUI* Row(std::size_t i) { return Panel().Tiles().at(i).get(); }
    // What the row shows: "index coordinate".
    std::string Shown(std::size_t i) {
        std::string shown;
        for (const engine::Text* t : Row(i)->gameObject().GetComponentsInChildren<engine::Text>()) {
            if (t->gameObject().name() == "Index") shown = t->text() + shown;
            if (t->gameObject().name() == "Coordinate") shown += " " + t->text();
        }
        return shown;
    }
    void ClickRow(std::size_t i) {
        h.Tap(Row(i)->GetComponent<engine::RectTransform>()->ScreenBounds().Center());
    }
    void DeleteRow(std::size_t i) {
        for (engine::Button* b : Row(i)->gameObject().GetComponentsInChildren<engine::Button>()) {
            if (b->gameObject().name() == "Delete") ClickButton(b);
        }
    }
};

TEST_F(MovesPanelTest, RowsAreAddedNumberedSelectedAndDeletedWithTheRestRenumbered) {
    Open();
    ASSERT_NE(S().moves, nullptr);
    for (int i = 0; i < 3; ++i) ClickButton(S().addMove);
    ASSERT_EQ(Panel().Tiles().size(), 3u);
    EXPECT_EQ(Shown(0), "0 (0,0)");
    EXPECT_EQ(Shown(1), "1 (0,0)");
    EXPECT_EQ(Shown(2), "2 (0,0)");
    EXPECT_TRUE(Panel().Dirty());
    // The add button stays after the rows.
    const engine::Transform& content = *Row(0)->transform().parent();
    EXPECT_EQ(content.GetChild(content.childCount() - 1)->gameObject().name(), "AddMove");

    ClickRow(1);
    EXPECT_EQ(Panel().SelectedTile(), Row(1));
    EXPECT_TRUE(Row(1)->Selected());
    EXPECT_FALSE(Row(0)->Selected());

    // Deleting the selected middle row leaves 0, 1 and nothing selected.
    DeleteRow(1);
    h.Step();
    ASSERT_EQ(Panel().Tiles().size(), 2u);
    EXPECT_EQ(Shown(0), "0 (0,0)");
    EXPECT_EQ(Shown(1), "1 (0,0)");
    EXPECT_EQ(Panel().SelectedTile(), nullptr);

    Panel().SetDirty(false);
    EXPECT_FALSE(Panel().Dirty());
}

TEST_F(MovesPanelTest, AClickOnACellWithAPointGivesTheSelectedRowItsCoordinate) {
    Open();
    Click({2, -1});  // a point at (2, -1)
    ClickButton(S().addMove);
    ClickButton(S().addMove);
    Click({1, 1});  // a cell click while no row is selected changes no row
    EXPECT_EQ(Panel().Moves(), (V{{0, 0}, {0, 0}}));

    ClickRow(1);
    RightClick({2, -1});  // finish the path, so clicks only select
    Click({2, -1});
    EXPECT_EQ(Shown(1), "1 (2,-1)");
    Click({-3, 3});  // empty: nothing changes
    EXPECT_EQ(Shown(1), "1 (2,-1)");
    EXPECT_EQ(Panel().Moves(), (V{{0, 0}, {2, -1}}));
}

TEST_F(MovesPanelTest, MovesWrittenAreReadBackAndAutoCalculateEmptiesThePanel) {
    Open();
    Panel().SetMoves({{1, 1}, {0, 2}});
    h.Step();
    ASSERT_EQ(Panel().Tiles().size(), 2u);
    EXPECT_EQ(Shown(0), "0 (1,1)");
    EXPECT_EQ(Shown(1), "1 (0,2)");
    EXPECT_EQ(Panel().Moves(), (V{{1, 1}, {0, 2}}));

    ClickButton(S().autoCalculate);
    EXPECT_TRUE(Panel().Tiles().empty());
    EXPECT_TRUE(Panel().Moves().empty());
}

}  // namespace
}  // namespace editor_test
