#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "puzzle/BoardTile.h"
#include "puzzle/InputController.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzle_test {
namespace {

using Ints = std::vector<int>;

class PuzzleUITest : public PuzzleTest {
  protected:
    engine::Vector2 HintButtonScreen() const {
        return scene.hintButton->GetComponent<engine::RectTransform>()->ScreenBounds().Center();
    }
    std::string CountText() const { return scene.hintText->GetComponent<engine::Text>()->text(); }
};

TEST_F(PuzzleUITest, TheHintButtonSpendsAHintAndShowsItOnTheBoard) {
    Load(Snake());
    int stock = 2;
    PuzzleSceneBuilder::WireHints(
        scene, [&] { return stock; },
        [&] {
            if (stock <= 0) return false;
            --stock;
            return true;
        });
    h.Step(2);  // the badge shows the count again, then the count reads the stock
    EXPECT_EQ(CountText(), "2");
    h.Tap(HintButtonScreen());
    EXPECT_EQ(stock, 1);
    EXPECT_EQ(board->PieceOfEntry(0)->Numbers(), (Ints{1}));
    // The press over the button drew nothing on the board.
    EXPECT_TRUE(Stroke().empty());
    EXPECT_FALSE(board->Dragging());
    h.Tap(HintButtonScreen());
    h.Tap(HintButtonScreen());  // nothing left: no hint
    EXPECT_EQ(stock, 0);
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2, 3, 4}));
    EXPECT_EQ(board->HintIndex(), 1);
    // Used up: the count hides and the badge shows the plus.
    auto* badge =
        scene.hintButton->transform().Find("Badge")->gameObject().GetComponent<engine::Image>();
    EXPECT_FALSE(scene.hintText->gameObject().activeSelf());
    ASSERT_NE(badge->sprite(), nullptr);
    EXPECT_EQ(badge->sprite()->name, "plus");
}

TEST_F(PuzzleUITest, TheStockReadsNinetyNinePlusAboveNinetyEight) {
    struct Case {
        int stock;
        const char* shown;
    };
    for (const Case c : {Case{0, "0"}, {7, "7"}, {98, "98"}, {99, "99+"}, {250, "99+"}}) {
        EXPECT_EQ(Korvo::Game::HintText::Format(c.stock), c.shown) << c.stock;
    }
    int stock = 98;
    PuzzleSceneBuilder::WireHints(
        scene, [&] { return stock; }, [] { return false; });
    h.Step(2);
    EXPECT_EQ(CountText(), "98");
    stock = 99;
    h.Step();
    EXPECT_EQ(CountText(), "99+");
}

TEST_F(PuzzleUITest, APressOverTheInterfaceNeitherDrawsNorTaps) {
    Load(Square());
    // A button laid right over point 0.
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas("Over", 5);
    const engine::Vector2 at = h.WorldToScreen(PointWorld(0));
    engine::Button* cover = engine::UiBuilder::MakeButton(
        &canvas->transform(), "Cover",
        engine::RectLayout::At({at.x * 1080.f / 450.f, at.y * 1920.f / 800.f}, {200.f, 200.f},
                               {0.f, 0.f}));
    ASSERT_NE(cover, nullptr);
    h.Step();
    int taps = 0, downs = 0;
    board->PieceOfPoint(0)->Clicked += [&](Tile*) { ++taps; };
    auto onDown = engine::Delegate<engine::Vector2>(this, [&](engine::Vector2) { ++downs; });
    scene.input->PointerDown += onDown;
    DragPoints({0, 1});
    scene.input->PointerDown -= onDown;
    EXPECT_TRUE(Stroke().empty());
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(scene.input->MousePress());
}

// A UI graphic that catches nothing and counts how often the pointer is cast against it: every
// cast of the UI passes every raycast target once.
class CastCounter final : public engine::Graphic {
  public:
    void Draw(engine::RenderDevice&, const engine::GraphicEntry&) override {}
    bool Raycast(engine::Vector2, const engine::GraphicEntry&) const override {
        ++casts;
        return false;
    }
    mutable int casts = 0;
};

TEST_F(PuzzleUITest, ThePointerIsCastAgainstTheInterfaceAtMostOnceAFrame) {
    Load(Square());
    PuzzleSceneBuilder::WireHints(
        scene, [] { return 5; }, [] { return true; });
    auto* counter = engine::UiBuilder::MakeRect(&scene.canvas->transform(), "Counter",
                                                engine::RectLayout::Fill())
                        ->gameObject()
                        .AddComponent<CastCounter>();
    int downs = 0;
    scene.input->PointerDown += [&](engine::Vector2) { ++downs; };
    h.Step();
    const std::int64_t firstFrame = h.engine().FrameCount();
    const int castsBefore = counter->casts;

    // The board, the tap router and the event system all ask, on the press, the moves and the
    // release; a tap on the hint button asks them again.
    DragPoints({0, 1, 2});
    EXPECT_EQ(Stroke(), (Ints{0, 1, 2}));
    h.Tap(HintButtonScreen());
    const int frames = static_cast<int>(h.engine().FrameCount() - firstFrame);
    EXPECT_EQ(downs, 1) << "the press on the button is the UI's";
    EXPECT_EQ(board->PieceOfEntry(1)->Numbers(), (Ints{2})) << "the button took its tap";
    EXPECT_GT(counter->casts - castsBefore, 0);
    EXPECT_LE(counter->casts - castsBefore, frames);
}

TEST_F(PuzzleUITest, OnlyTheFirstTouchDrawsTapsAndPressesButtons) {
    Load(Square());
    int clicks = 0, downs = 0, taps = 0;
    scene.hintButton->onClick += [&] { ++clicks; };
    scene.input->PointerDown += [&](engine::Vector2) { ++downs; };
    board->PieceOfPoint(0)->Clicked += [&](Tile*) { ++taps; };
    const engine::Vector2 empty = (PointWorld(0) + PointWorld(2)) * 0.5f;  // no point there

    // Finger 1 is down first; finger 0, down later, is a second touch whatever its id.
    h.TouchDownWorld(empty, 1);
    h.Step();
    EXPECT_EQ(downs, 1);
    h.TouchDownWorld(PointWorld(0), 0);
    h.Step();
    h.TouchMoveWorld(PointWorld(1), 0);
    h.Step();
    h.TouchUpWorld(PointWorld(1), 0);
    h.Step();
    h.Tap(HintButtonScreen());  // finger 0 again
    EXPECT_TRUE(Stroke().empty());
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 1);
    h.TouchUpWorld(empty, 1);
    h.Step();

    // Alone, the same touches draw, tap and press.
    h.Tap(HintButtonScreen());
    EXPECT_EQ(clicks, 1);
    DragPoints({0, 1});
    EXPECT_EQ(Stroke(), (Ints{0, 1}));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(downs, 2);  // the press on the button is the UI's
}

TEST(InputControllerRunTest, ASecondRunSeesNoneOfTheFirstRunsSubscribers) {
    int firstRun = 0;
    for (int run = 0; run < 2; ++run) {
        testing_support::TestHarness h(450, 800);
        const auto scene = PuzzleSceneBuilder::Build(h.engine());
        h.Step();
        ASSERT_EQ(InputController::Instance(), scene.input);
        if (run == 0) scene.input->PointerDown += [&](engine::Vector2) { ++firstRun; };
        int thisRun = 0;
        scene.input->PointerUp += [&](engine::Vector2) { ++thisRun; };
        h.Tap({225.f, 400.f});
        EXPECT_EQ(firstRun, 1) << "run " << run;
        EXPECT_EQ(thisRun, 1) << "run " << run;
        scene.input->PointerUp.Clear();
    }
}

TEST_F(PuzzleUITest, TheHeaderSnapsToTheTopEdgeOfTheCells) {
    h.Step(2);
    engine::Vector2 corners[4];
    scene.header->RectTransform()->GetWorldCorners(corners);
    const float bottomWorld = scene.camera->ScreenToWorldPoint({corners[0].x, corners[0].y, 0.f}).y;
    const float top = board->transform().position().y + 3.f * (board->TileSize() + 0.05f) +
                      board->TileSize() * 0.5f;
    EXPECT_NEAR(bottomWorld, top, 0.03f);

    // Other edges are not supported: the layout says so and leaves the panel alone.
    engine::RectTransform* other = engine::UiBuilder::MakeRect(&scene.canvas->transform(), "Other");
    auto* snap = other->gameObject().AddComponent<Korvo::Strakka::Game::SnapToNearestGrid>();
    snap->SetBoard(board);
    snap->SetEdge(Korvo::Strakka::Game::SnapToNearestGrid::Edge::Top);
    const engine::Vector2 before = other->sizeDelta();
    h.Step(2);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "Not Implemented"));
    EXPECT_EQ(other->sizeDelta(), before);
}

}  // namespace
}  // namespace puzzle_test
