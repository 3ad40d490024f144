/*
 * Tests the parts a puzzle board is put together from: grid arithmetic, cells and pieces, the line
 * made of stretched sprites, the moving hand, taps and drags, the line colour, sounds with
 * vibration, and a sprite scaler. Tests on BoardPartsTest take the board and its scene from the
 * shared puzzle fixture; the grid test creates no engine, and the sound and scaler tests make
 * their own harness. Where an effect is due in a later frame, such as the destruction of a removed
 * piece, the test steps the engine before it looks.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/SceneContext.h"
#include "puzzle/BoardTile.h"
#include "puzzle/BoxGrid.h"
#include "puzzle/InputController.h"
#include "puzzle/PolyLine.h"
#include "puzzle/SpriteRenderReSizer.h"
#include "scenes/PuzzleTemplates.h"
#include "scenes/SharedScreens.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzle_test {
namespace {

// With tile 0.9 and gap 0.1 one cell is one unit, so positions and coordinates share a scale. A
// half goes to the even neighbour: 0.5 gives 0 but 1.5 gives 2, and the same holds below zero.
// Rounding halves away from zero would turn 0.5 into 1.
TEST(BoxGridTest, NearestCoordinateRoundsHalvesToEven) {
    const BoxGrid grid(0.9f, 0.1f);  // pitch 1
    struct Case {
        float x;
        int expected;
    };
    for (const Case c :
         {Case{0.5f, 0}, {1.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {0.49f, 0}, {2.6f, 3}, {9.2f, 9}}) {
        EXPECT_EQ(grid.GetNearestCoordinateForRelativePosition({c.x, c.x}),
                  (Vector2Int{c.expected, c.expected}))
            << c.x;
    }
    EXPECT_EQ(grid.GetRelativePositionForCoordinate(Vector2Int{2, -3}),
              (engine::Vector2{2.f, -3.f}));
    // The comparison includes the order: up, right, down, left.
    EXPECT_EQ(BoxGrid::GetAdjacentCoordinates(Vector2Int{0, 0}),
              (std::vector<Vector2Int>{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}));
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class BoardPartsTest : public PuzzleTest {};

TEST_F(BoardPartsTest, TheGridIsCentredOnTheBoardAndStoredByColumns) {
    const float tile = board->TileSize();
    // Seven tiles and the six gaps of 0.05 between them fill 6.2 units: 5.9 / 7 is about 0.843.
    EXPECT_NEAR(tile, (6.2f - 0.05f * 6.f) / 7.f, 1e-5f);
    const engine::Vector3 centre = board->transform().position();
    BoardTile* origin = (*board)[{0, 0}];
    EXPECT_NEAR(origin->transform().position().x, centre.x, 1e-5f);
    EXPECT_NEAR(origin->transform().position().y, centre.y, 1e-5f);
    // The list runs up a column before it goes to the next. With seven rows, and coordinates from
    // -3 to 3, the index is (x + 3) * 7 + (y + 3): (-3,-2) is 1 and (-2,-3) is 7.
    EXPECT_EQ(board->BoardTiles()[1]->LocalCoordinate(), (Vector2Int{-3, -2}));
    EXPECT_EQ(board->BoardTiles()[7]->LocalCoordinate(), (Vector2Int{-2, -3}));
    EXPECT_TRUE(origin->HideRenderer());
    // The camera shows 7 units across the screen.
    EXPECT_NEAR(scene.camera->orthographicSize(), 800.f / 450.f * 7.f * 0.5f, 1e-4f);
    // A point's disc on the outermost column keeps 32 px of the 450 px screen clear of its edge
    // (a phone's gesture zone).
    const float pixelsPerUnit = 450.f / 7.f;
    const float outer = 3.f * (tile + 0.05f);
    const float discRadius = 0.5f * 0.74f * tile;
    // The column's centre lies about 2.679 units out and the disc's radius is about 0.312, which
    // leaves 0.51 of the 3.5 units, or nearly 33 px. The margin is thin: a slightly larger disc or
    // gap breaks it.
    EXPECT_GE((3.5f - outer - discRadius) * pixelsPerUnit, 32.f);
    // Beyond the outermost cells the nearest coordinate lies outside the grid.
    const Vector2Int far = board->GetNearestCoordinate({centre.x + 4.f * (tile + 0.05f), centre.y});
    // The result is not clamped: four cells to the right is x = 4, one past the last column, so
    // IsInside has to be asked before such a coordinate is used as a cell.
    EXPECT_EQ(far.x, 4);
    EXPECT_FALSE(board->IsInside(far));
}

TEST_F(BoardPartsTest, PiecesAttachToCellsAndAreDestroyedOnRebuild) {
    Load(Square());
    Piece* a = board->PieceOfPoint(0);
    BoardTile* cell = (*board)[{-1, -1}];
    EXPECT_EQ(a->Holder.get(), cell);
    EXPECT_FLOAT_EQ(a->Size(), cell->Size());
    // A second piece on the same cell leaves the first without a holder.
    Piece* b = board->AddPiece(PieceData{{-1, -1}});
    EXPECT_EQ(cell->Tile(), b);
    EXPECT_FALSE(a->Holder);
    // Removing a piece whose cell now holds another leaves the cell alone.
    engine::Ref<Piece> aRef(a);
    // The Ref is taken before the removal because the raw pointer is of no use once the piece is
    // gone. The piece is inactive at once but is destroyed only by the next step, when the Ref
    // turns empty.
    board->RemovePiece(a);
    EXPECT_FALSE(aRef->gameObject().activeSelf());
    h.Step();
    EXPECT_FALSE(aRef);
    EXPECT_EQ(cell->Tile(), b);
    // Moving a piece to the cell it already holds must not leave that cell empty.
    board->MovePiece(b, {-1, -1});
    EXPECT_EQ(cell->Tile(), b);
    engine::Ref<Piece> bRef(b);
    // A rebuild destroys the pieces and leaves the cells without a tile.
    board->UpdateBoard();
    h.Step();
    EXPECT_FALSE(bRef);
    for (const auto& c : board->BoardTiles()) EXPECT_EQ(c->Tile(), nullptr);
}

TEST_F(BoardPartsTest, PolyLineReusesItsSegments) {
    auto* line = engine::Instantiate(PuzzleTemplates::Line())->GetComponent<PolyLine>();
    line->SetCapDistance(0.1f);
    const std::vector<engine::Vector2> four{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    line->SetPoints(four);
    ASSERT_EQ(line->Segments().size(), 3u);
    EXPECT_EQ(line->CreatedSegments(), 3);
    // Kept to compare identity: later calls have to move this same segment, not put a new one in
    // its place.
    engine::SpriteRenderer* first = line->Segments()[0].get();
    line->SetPoints(four);
    EXPECT_EQ(line->CreatedSegments(), 3);
    EXPECT_EQ(first->transform().position().xy(), (engine::Vector2{0.5f, 0.f}));
    // The cap distance is added at both ends, so a leg of length 1 is drawn 1.2 long, centred on
    // its middle at 0.5.
    EXPECT_NEAR(first->drawSize()->x, 1.2f, 1e-5f);
    EXPECT_NEAR(line->Segments()[1]->transform().rotation(), 90.f, 1e-3f);

    // Shortening destroys the extra segments and keeps the first.
    engine::Ref<engine::SpriteRenderer> third(line->Segments()[2].get());
    line->SetPoints(std::vector<engine::Vector2>{{0, 0}, {1, 0}});
    EXPECT_EQ(line->Segments().size(), 1u);
    EXPECT_EQ(line->Segments()[0].get(), first);
    h.Step();
    EXPECT_FALSE(third);

    // A new colour reaches only segments made afterwards; equal points make a bare cap width.
    line->SetColor({1, 0, 0, 1});
    line->SetPoints(std::vector<engine::Vector2>{{0, 0}, {1, 0}, {1, 0}});
    EXPECT_EQ(first->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(line->Segments()[1]->color(), (engine::Color{1, 0, 0, 1}));
    // A leg of length 0 still has its two caps: 2 * 0.1.
    EXPECT_NEAR(line->Segments()[1]->drawSize()->x, 0.2f, 1e-5f);
    // The counter counts segments made, not those that exist: three for the first path and one
    // when the line grew again, with nothing taken off for those destroyed.
    EXPECT_EQ(line->CreatedSegments(), 4);
}

TEST_F(BoardPartsTest, TheHandWalksLegByLegAndHidesAtTheEnd) {
    auto* hand = scene.hand;
    const std::vector<engine::Vector3> path{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    hand->SetPaths(path);
    EXPECT_EQ(hand->transform().position(), path[0]);
    hand->gameObject().SetActive(true);
    double shown = 0.0;
    // The five-second limit ends the loop if the hand does not hide by itself; the check on the
    // time then fails.
    while (hand->gameObject().activeSelf() && shown < 5.0) {
        h.Step();
        shown += testing_support::TestHarness::kFrame;
    }
    // Two legs of 0.2 s and two rests of 0.5 s (and a frame after each rest).
    EXPECT_NEAR(shown, 1.4, 0.1);
    EXPECT_EQ(hand->transform().position(), path[2]);

    // One position: shown there, hidden at once.
    hand->SetPaths(std::vector<engine::Vector3>{{2, 2, 0}});
    hand->gameObject().SetActive(true);
    // No frame is stepped here: with no leg to walk, the hand is inactive again by the time
    // SetActive returns.
    EXPECT_FALSE(hand->gameObject().activeSelf());
}

TEST_F(BoardPartsTest, ATapSelectsTheTopmostInteractiveTile) {
    Load(Square());
    std::vector<Tile*> clicked;
    Piece* piece = board->PieceOfPoint(0);
    BoardTile* cell = (*board)[{-1, -1}];
    piece->Clicked += [&](Tile* t) { clicked.push_back(t); };
    cell->Clicked += [&](Tile* t) { clicked.push_back(t); };
    int boardCellEvents = 0;
    board->BoardTileClicked += [&](BoardTile*) { ++boardCellEvents; };
    const engine::Vector2 at = piece->transform().position().xy();

    h.Tap(h.WorldToScreen(at));
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], piece);  // order 2 beats the cell's 1
    EXPECT_EQ(boardCellEvents, 0);

    // With the piece out of play the same tap reaches the cell beneath it, and only then does the
    // board raise its own cell event. The list keeps the first tap, so its size is now 2.
    piece->SetInteraction(false);
    h.Tap(h.WorldToScreen(at));
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked[1], cell);
    EXPECT_EQ(boardCellEvents, 1);

    // Drag events every frame while pressed, zero when still, none after release.
    std::vector<engine::Vector2> drags;
    // The delegate is kept in a variable so that the same one can be taken off again below. It
    // refers to the local list, so it must not stay subscribed after the test returns.
    auto onDrag =
        engine::Delegate<engine::Vector2>(this, [&](engine::Vector2 d) { drags.push_back(d); });
    scene.input->PointerDrag += onDrag;
    h.TouchDownWorld(at);
    h.Step(2);
    h.TouchMoveWorld(at + engine::Vector2{0.5f, 0.f});
    h.Step();
    h.TouchUpWorld(at + engine::Vector2{0.5f, 0.f});
    h.Step(2);
    scene.input->PointerDrag -= onDrag;
    ASSERT_EQ(drags.size(), 4u);
    EXPECT_EQ(drags[1], (engine::Vector2{0.f, 0.f}));
    // The drag is reported in world units: the finger moved half a unit since the frame before.
    EXPECT_NEAR(drags[2].x, 0.5f, 0.01f);
}

}  // namespace
}  // namespace puzzle_test

namespace puzzle_test {
namespace {

// The board is given a function to ask, not a colour. A changed selection therefore shows after
// one step, on pieces already drawn as well, without another call to the board.
TEST_F(BoardPartsTest, PiecesAndStrokeFollowTheSelectedLineColour) {
    std::optional<engine::Color> selected = engine::Color{1.f, 0.f, 0.f, 1.f};
    board->SetLineColorSource([&] { return selected; });
    Load(Square());
    DragPoints({0, 1});
    EXPECT_EQ(board->LineColor(), (engine::Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(board->PieceOfPoint(1)->Color(), (engine::Color{1.f, 0.f, 0.f, 1.f}));
    selected = engine::Color{0.f, 0.f, 1.f, 1.f};
    h.Step();
    EXPECT_EQ(board->PieceOfPoint(0)->Color(), (engine::Color{0.f, 0.f, 1.f, 1.f}));
    // Without a shop asset the colours stay as they are.
    selected.reset();
    h.Step();
    EXPECT_EQ(board->LineColor(), (engine::Color{0.f, 0.f, 1.f, 1.f}));
}

TEST(PuzzleSoundTest, TheBuiltBoardPlaysItsSoundsAndVibratesWhenAllowed) {
    testing_support::TestHarness h(450, 800);
    engine::PlayerPrefs::Open(h.TempDir());
    engine::PlayerPrefs::SetInt("Vibration", 1);
    engine::Vibration::Reset();
    engine::NullAudioDevice device;
    // The device is a local object, so it is unset again below before it goes out of scope; its
    // counts can still be read after that.
    engine::AudioDevice::SetCurrent(&device);
    // The board's sounds go through the audio manager the game scene makes.
    Korvo::Strakka::SceneContext context;
    // Has to come before the options are filled, because it puts the audio manager into the
    // context that they read.
    Korvo::Strakka::SharedScreens::EnsureManagers(context);
    PuzzleSceneBuilder::Options options;
    options.audio = context.audio;
    const auto scene = PuzzleSceneBuilder::Build(h.engine(), options);
    scene.board->Setup(Tiny());
    h.Step();
    const auto world = [&](int k) {
        return scene.board->PieceOfPoint(k)->transform().position().xy();
    };
    h.TouchDownWorld(world(0));
    // A frame runs after each touch, so the stroke meets point 1 before the finger is on point 2
    // and both segments are counted.
    h.Step();
    h.TouchMoveWorld(world(1));
    h.Step();
    h.TouchMoveWorld(world(2));
    h.Step();
    h.TouchUpWorld(world(2));
    h.StepSeconds(0.5);
    engine::AudioDevice::SetCurrent(nullptr);
    EXPECT_EQ(device.Count("Point"), 2);
    EXPECT_EQ(device.Count("Complete"), 1);
    // A light tap for each of the two segments, then the solve's one buzz.
    EXPECT_EQ(engine::Vibration::count(), 3);
    // The solve's buzz comes after the taps, so its 50 ms is the last length recorded.
    EXPECT_EQ(engine::Vibration::lastMilliseconds(), 50);
    engine::PlayerPrefs::Close();
}

}  // namespace
}  // namespace puzzle_test

namespace puzzle_test {
namespace {

// The scale is the wanted size divided by the sprite's own. At 100 pixels per unit the first
// sprite is 2 x 1, giving 7 / 2 = 3.5 and 12; the second is 1 x 4, giving 7 and 12 / 4 = 3.
TEST(SpriteRenderReSizerTest, KeepsAnySpriteAtItsWorldSize) {
    testing_support::TestHarness h;
    engine::GameObject* go = engine::GameObject::Create("Backdrop");
    h.engine().BeginBuild();
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprite::Create(engine::Texture::Create(200, 100), 100.f));  // 2 x 1
    auto* resizer = go->AddComponent<SpriteRenderReSizer>();
    resizer->SetWorldRelSize({7.f, 12.f});
    // The scale is right as soon as the build ends, without a frame; a sprite changed later is
    // picked up by the next step.
    h.engine().EndBuild();
    EXPECT_EQ(go->transform().localScale(), (engine::Vector3{3.5f, 12.f, 1.f}));
    renderer->SetSprite(engine::Sprite::Create(engine::Texture::Create(100, 400), 100.f));  // 1 x 4
    h.Step();
    EXPECT_EQ(go->transform().localScale(), (engine::Vector3{7.f, 3.f, 1.f}));
}

}  // namespace
}  // namespace puzzle_test
