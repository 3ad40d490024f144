// Lists: layout groups place the rows, the scroll view moves them under the finger and the wheel.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiTestScene.h"

using engine::RectLayout;
using engine::UiBuilder;
using engine::Vector2;
using ui_test::CenterOf;
using ui_test::UiScene;

namespace {

// Drives lists with simulated touches and wheel events and checks where the rows land on screen.
// List builds a scroll view of buttons, steps one frame so that the layout places them, and keeps
// a click count for each row; the scroll tests then drag, tap or turn the wheel and read positions
// through RowTop. The click handlers hold a pointer to the List, so it has to stay at one address
// while the scene can still deliver clicks. The grid and vertical layout tests build their own
// content and have it placed by a step or a direct Rebuild.
struct List {
    engine::ScrollRect* scroll = nullptr;
    std::vector<engine::Button*> rows;
    std::vector<int> clicks;

    // A 600x800 view at the centre with `n` rows of 100 and 20 between them.
    List(UiScene& s, int n) {
        scroll =
            UiBuilder::MakeScrollView(s.root(), "List", RectLayout::At({0, 0}, {600, 800}), 20.f);
        clicks.assign(static_cast<std::size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            engine::Button* row =
                UiBuilder::MakeButton(&scroll->content()->transform(), "Row " + std::to_string(i),
                                      RectLayout::At({0, 0}, {0, 100}), "Row");
            row->onClick += [this, i] { ++clicks[static_cast<std::size_t>(i)]; };
            rows.push_back(row);
        }
        s.h.Step();
    }
    // Screen y grows upwards, so the top edge is y plus height, and scrolling further down the
    // list makes this value larger.
    float RowTop(int i) const {
        const engine::Rect r = rows[static_cast<std::size_t>(i)]->rectTransform()->ScreenBounds();
        return r.y + r.height;
    }
    int TotalClicks() const {
        int n = 0;
        for (int c : clicks) n += c;
        return n;
    }
};

// The parameter is the window width. Only the TEST_P case uses this fixture: the plain TEST cases
// of the same name derive from testing::Test and build a scene at the default size.
class ScrollViewTest : public ::testing::TestWithParam<int> {};

TEST_P(ScrollViewTest, RowsStackFromTheTopAndFollowTheFingerClampedAtBothEnds) {
    const int width = GetParam();
    // 16 / 9 of both widths is a whole number, 1920 and 800, so the integer division loses nothing
    // and the canvas scale is the same on both axes.
    UiScene s(width, width * 16 / 9);
    const float k = static_cast<float>(width) / 1080.f;
    List list(s, 10);  // 10 x 100 + 9 x 20 = 1180 tall in an 800 view
    const engine::Rect view = list.scroll->viewport()->ScreenBounds();
    const float viewTop = view.y + view.height;

    EXPECT_NEAR(list.RowTop(0), viewTop, 0.01f);
    // Three rows of 100 and three gaps of 20 lie above row 3, which makes 360.
    EXPECT_NEAR(list.RowTop(3), viewTop - 360 * k, 0.01f);
    // The rows were created with width 0; the layout stretches them to the width of the view.
    EXPECT_NEAR(list.rows[0]->rectTransform()->ScreenBounds().width, 600 * k, 0.01f);
    EXPECT_NEAR(list.scroll->content()->rect().height, 1180.f, 0.01f) << "content fits its rows";
    // The normalised position runs from 1 at the top to 0 at the bottom.
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1.f);

    // Drag a row up by 200 pixels: the list follows exactly, and the row is not clicked.
    const Vector2 start = CenterOf(*list.rows[2]);
    // The list has to move by the whole 200, so no part of the drag may be lost to telling it from
    // a tap.
    s.Drag(start, start + Vector2{0, 200 * k});
    EXPECT_NEAR(list.RowTop(0), viewTop + 200 * k, 0.05f);
    EXPECT_EQ(list.TotalClicks(), 0);

    // Far past the end: the last row's bottom rests on the view's bottom.
    s.Drag(start, start + Vector2{0, 3000 * k});
    // The content can travel 1180 - 800 = 380 units, so a drag of 3000 has to stop there, with the
    // last row still in view.
    const engine::Rect last = list.rows[9]->rectTransform()->ScreenBounds();
    EXPECT_NEAR(last.y, view.y, 0.05f);
    EXPECT_NEAR(list.scroll->verticalNormalizedPosition(), 0.f, 1e-4f);

    // And back past the top.
    s.Drag(start, start - Vector2{0, 3000 * k});
    EXPECT_NEAR(list.RowTop(0), viewTop, 0.05f);

    // A plain tap on a row clicks that row.
    s.Tap(CenterOf(*list.rows[1]));
    EXPECT_EQ(list.clicks[1], 1);
    // The total also shows that the two long drags clicked nothing, since the counts are not reset
    // between the steps.
    EXPECT_EQ(list.TotalClicks(), 1);
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, ScrollViewTest, ::testing::Values(1080, 450));

TEST(ScrollViewTest, TheWheelScrollsTheViewUnderTheMouseAndRowsOutOfViewCannotBeTapped) {
    UiScene s;
    List list(s, 10);
    const engine::Rect view = list.scroll->viewport()->ScreenBounds();
    const float viewTop = view.y + view.height;
    auto wheel = [&s](Vector2 at, float notches) {
        // The wheel event carries its notches in position.y and no pointer location, so the mouse
        // has to be moved first to choose what is under it.
        s.h.MouseMove(at);
        engine::RawInputEvent e;
        e.type = engine::RawInputEvent::Type::Wheel;
        e.position = {0, notches};
        s.h.engine().input().Push(e);
        s.h.Step();
    };
    wheel(view.Center(), -2);  // towards the user: further down the list
    EXPECT_NEAR(list.RowTop(0), viewTop + 2 * list.scroll->scrollSensitivity(), 0.05f);
    wheel({50, 50}, -2);  // outside the view: nothing moves
    EXPECT_NEAR(list.RowTop(0), viewTop + 2 * list.scroll->scrollSensitivity(), 0.05f);
    // Ten notches up is more than the two that were scrolled down, so this would overshoot the top
    // without the clamp.
    wheel(view.Center(), 10);
    EXPECT_NEAR(list.RowTop(0), viewTop, 0.05f) << "clamped at the top";

    list.scroll->ScrollBy(60);  // row 0 now pokes 60 above the view
    // Row 0 now covers the span from 40 below the view's top to 60 above it. Both taps fall inside
    // the row's rectangle, and only the one 10 below the edge is in the visible part.
    s.Tap({view.Center().x, viewTop + 30});
    EXPECT_EQ(list.clicks[0], 0) << "the part above the view is clipped away";
    s.Tap({view.Center().x, viewTop - 10});
    EXPECT_EQ(list.clicks[0], 1);

    list.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(list.RowTop(0), viewTop + (1180 - 800) * 0.5f, 0.05f);
}

TEST(ScrollViewTest, ContentShorterThanTheViewStaysAtTheTop) {
    UiScene s;
    // Three rows and two gaps are 340 tall in a view of 800, so there is no distance to scroll.
    List list(s, 3);
    const engine::Rect view = list.scroll->viewport()->ScreenBounds();
    const Vector2 start = CenterOf(*list.rows[0]);
    s.Drag(start, start + Vector2{0, 300});
    EXPECT_NEAR(list.RowTop(0), view.y + view.height, 0.05f);
    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1.f);
}

TEST(GridLayoutTest, CellsFillRowsOfAsManyColumnsAsFitCentred) {
    UiScene s;
    // The cell size as last argument gives the content a GridLayoutGroup, which the test fetches
    // further down.
    engine::ScrollRect* scroll = UiBuilder::MakeScrollView(
        s.root(), "Levels", RectLayout::At({0, 0}, {650, 1000}), 10.f, {200, 200});
    std::vector<engine::Image*> tiles;
    for (int i = 0; i < 7; ++i)
        tiles.push_back(UiBuilder::MakeImage(&scroll->content()->transform(), "Tile",
                                             RectLayout::At({0, 0}, {1, 1})));
    s.h.Step();
    const engine::Rect view = scroll->viewport()->ScreenBounds();
    // Three columns of 200 with 10 between: 620 wide, 15 in from each side.
    const engine::Rect t4 = tiles[4]->rectTransform()->ScreenBounds();
    // Tile 4 is in row 1, column 1, counting from 0, so it is one cell and one gap (210) in from
    // the block's left edge and as much down from the top. A fourth column would need 830 units,
    // more than the 650 there are.
    EXPECT_NEAR(t4.x, view.x + 15 + 210, 0.01f);
    EXPECT_NEAR(t4.y + t4.height, view.y + view.height - 210, 0.01f);
    EXPECT_NEAR(t4.width, 200.f, 0.01f);
    EXPECT_NEAR(scroll->content()->rect().height, 620.f, 0.01f) << "three rows";

    auto* grid = scroll->content()->GetComponent<engine::GridLayoutGroup>();
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    // This makes the height check tell the two cases apart: six tiles in two columns fill three
    // rows, 620 tall, while a seventh would add a fourth row and make it 830.
    tiles[6]->gameObject().SetActive(false);  // inactive children take no cell
    // Lays out at once, so the checks below need no frame.
    grid->Rebuild();
    EXPECT_NEAR(scroll->content()->rect().height, 3 * 200 + 2 * 10, 0.01f);
    const engine::Rect t5 = tiles[5]->rectTransform()->ScreenBounds();
    EXPECT_NEAR(t5.x, view.x + 120 + 210, 0.01f) << "row 2, column 1 of a 410-wide block";
}

// A layout at rest places nothing, yet every change it reads shows on the next frame: a child
// moved or resized by other code, a setting, a child switched off, its own rectangle.
TEST(GridLayoutTest, EachChangeTheLayoutReadsIsLaidOutOnTheNextFrame) {
    UiScene s;
    engine::ScrollRect* scroll = UiBuilder::MakeScrollView(
        s.root(), "Levels", RectLayout::At({0, 0}, {650, 1000}), 10.f, {200, 200});
    std::vector<engine::Image*> tiles;
    for (int i = 0; i < 4; ++i)
        tiles.push_back(UiBuilder::MakeImage(&scroll->content()->transform(), "Tile",
                                             RectLayout::At({0, 0}, {1, 1})));
    s.h.Step();
    auto* grid = scroll->content()->GetComponent<engine::GridLayoutGroup>();
    engine::RectTransform* t1 = tiles[1]->rectTransform();
    const Vector2 placed = t1->anchoredPosition();
    s.h.Step();
    EXPECT_EQ(t1->anchoredPosition().x, placed.x);

    // Both position and size are disturbed, because the layout has to notice and restore either.
    t1->SetAnchoredPosition({placed.x + 50.f, placed.y});
    t1->SetSizeDelta({30.f, 30.f});
    s.h.Step();
    EXPECT_EQ(t1->anchoredPosition().x, placed.x) << "put back in its cell";
    EXPECT_EQ(t1->sizeDelta().x, 200.f);

    // With cells of 100 and gaps of 10, six columns fit in 650, so all four tiles now share one
    // row. That is why the next change shows up in x.
    grid->SetCellSize({100.f, 100.f});
    s.h.Step();
    EXPECT_EQ(t1->sizeDelta().x, 100.f);

    const Vector2 third = tiles[3]->rectTransform()->anchoredPosition();
    tiles[2]->gameObject().SetActive(false);
    s.h.Step();
    EXPECT_NE(tiles[3]->rectTransform()->anchoredPosition().x, third.x) << "took the free cell";

    // Narrower: fewer columns fit, the last tile goes down a row.
    const Vector2 before = tiles[3]->rectTransform()->anchoredPosition();
    // Two columns need 210 units and three need 320, so at 230 only two fit. Of the three active
    // tiles, tile 3 is the last and starts the second row; y grows upwards, so its y gets smaller.
    scroll->GetComponent<engine::RectTransform>()->SetSizeDelta({230.f, 1000.f});
    s.h.Step();
    EXPECT_LT(tiles[3]->rectTransform()->anchoredPosition().y, before.y);
}

TEST(VerticalLayoutTest, ChildrenKeepTheirWidthWhenNotControlledAndAlignAsAsked) {
    UiScene s;
    engine::RectTransform* panel =
        UiBuilder::MakeRect(s.root(), "Panel", RectLayout::At({0, 0}, {600, 600}));
    auto* layout = panel->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout->SetChildControlWidth(false);
    layout->SetChildAlignment(engine::TextAnchor::UpperRight);
    // The order is left, right, top, bottom: the checks below find 20 on the right and 30 at the
    // top.
    layout->SetPadding({10, 20, 30, 0});
    layout->SetSpacing(5);
    engine::RectTransform* a =
        UiBuilder::MakeRect(&panel->transform(), "A", RectLayout::At({0, 0}, {100, 50}));
    engine::RectTransform* b =
        UiBuilder::MakeRect(&panel->transform(), "B", RectLayout::At({0, 0}, {200, 80}));
    layout->Rebuild();
    const engine::Rect p = panel->ScreenBounds();
    const engine::Rect rb = b->ScreenBounds();
    EXPECT_NEAR(rb.x + rb.width, p.x + p.width - 20, 0.01f);
    // From the panel's top down to B come the top padding of 30, A's height of 50 and the spacing
    // of 5.
    EXPECT_NEAR(rb.y + rb.height, p.y + p.height - 30 - 50 - 5, 0.01f);
    EXPECT_NEAR(rb.width, 200.f, 0.01f);
    EXPECT_NEAR(a->ScreenBounds().width, 100.f, 0.01f);
}

}  // namespace
