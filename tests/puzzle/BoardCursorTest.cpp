// The board's keyboard cursor as a player without a pointer uses it: the arrows walk the
// figure's segments, a held crossing arrow or a corner key reaches a diagonal, Shift the next
// neighbour that way, Enter draws from
// the stroke's end to the cursor under the stroke's rules, and a covered board takes no keys.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "puzzle/BoardCursor.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzle_test {
namespace {

using engine::KeyCode;

class BoardCursorTest : public PuzzleTest {
  protected:
    BoardCursorTest() {
        cursor =
            engine::GameObject::Create("BoardCursor")->AddComponent<Korvo::Strakka::BoardCursor>();
        cursor->Wire(board, nullptr);
        Load(Square());  // 0(-1,-1) 1(1,-1) 2(1,1) 3(-1,1); path 0 1 2 3 0 2
    }
    void Key(KeyCode k) { h.PressKey(k); }
    // Holds `held` while `key` is pressed: an arrow chord.
    void Chord(KeyCode held, KeyCode key) {
        h.KeyDown(held);
        h.Step();
        Key(key);
        h.KeyUp(held);
        h.Step();
    }

    Korvo::Strakka::BoardCursor* cursor = nullptr;
};

TEST_F(BoardCursorTest, TheArrowsWalkTheSegmentsToTheNeighbourThatWay) {
    EXPECT_EQ(cursor->point(), -1);
    Key(KeyCode::RightArrow);  // the first key only shows the cursor, on point 0
    EXPECT_EQ(cursor->point(), 0);
    const struct {
        KeyCode key;
        int to;
    } walk[] = {{KeyCode::RightArrow, 1}, {KeyCode::RightArrow, 1},  // no segment further right
                {KeyCode::UpArrow, 2},    {KeyCode::LeftArrow, 3},
                {KeyCode::DownArrow, 0},  {KeyCode::PageUp, 2},  // the diagonal, up and right
                {KeyCode::End, 0}};
    for (const auto& w : walk) {
        Key(w.key);
        EXPECT_EQ(cursor->point(), w.to);
    }
    // Up alone from 0 goes straight up; with Right held it takes the diagonal.
    Key(KeyCode::UpArrow);
    EXPECT_EQ(cursor->point(), 3);
    Key(KeyCode::DownArrow);
    Chord(KeyCode::RightArrow, KeyCode::UpArrow);
    EXPECT_EQ(cursor->point(), 2);
    Key(KeyCode::End);
    // Shift+Up takes the next neighbour up from 0 (the diagonal), and again goes round to the
    // straight one.
    Chord(KeyCode::LeftShift, KeyCode::UpArrow);
    EXPECT_EQ(cursor->point(), 2);
    Chord(KeyCode::LeftShift, KeyCode::UpArrow);
    EXPECT_EQ(cursor->point(), 3);
    EXPECT_TRUE(Stroke().empty()) << "moving the cursor draws nothing";
}

TEST_F(BoardCursorTest, EnterDrawsUnderTheStrokesRulesAndSolvesTheLevel) {
    Key(KeyCode::Return);  // shows the cursor on point 0 and starts the stroke there
    EXPECT_EQ(Stroke(), (std::vector<int>{0}));
    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1}));
    // Two steps away from the stroke's end: no segment joins them, the move is refused.
    Key(KeyCode::UpArrow);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1}));
    for (KeyCode k : {KeyCode::RightArrow, KeyCode::Return, KeyCode::LeftArrow, KeyCode::Return,
                      KeyCode::DownArrow, KeyCode::Return, KeyCode::PageUp})
        Key(k);
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(results, 0);
    Key(KeyCode::Return);
    EXPECT_EQ(results, 1);
}

TEST_F(BoardCursorTest, ABoardUnderAPanelTakesNoKeys) {
    Key(KeyCode::Return);
    ASSERT_EQ(Stroke(), (std::vector<int>{0}));
    // A full-screen panel over the board, as a popup's dimming layer is.
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("Popup", 100);
    engine::UiBuilder::MakeImage(&canvas->transform(), "Dim", engine::RectLayout::Fill(),
                                 {0.f, 0.f, 0.f, 0.5f});
    if (!engine::FindObjectOfType<engine::EventSystem>()) engine::UiBuilder::MakeEventSystem();
    h.Step();
    EXPECT_FALSE(cursor->Active());
    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(cursor->point(), 0);
    EXPECT_EQ(Stroke(), (std::vector<int>{0}));
}

}  // namespace
}  // namespace puzzle_test
