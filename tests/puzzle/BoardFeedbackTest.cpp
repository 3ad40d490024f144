// What the board shows besides the stroke: a refused move shakes the touched piece once (and
// plays no "Point"), the stroke's end carries a ring in the line colour, and hint numbers sit
// on dark badges.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Vibration.h"
#include "engine/render/SpriteRenderer.h"
#include "progress/PrefManager.h"
#include "puzzle/BoardFeedback.h"
#include "tests/puzzle/PuzzleFixture.h"

namespace puzzle_test {
namespace {

engine::GameObject* Part(const Piece* piece, const char* name) {
    engine::Transform* t = piece->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

TEST_F(PuzzleTest, ARefusedMoveShakesThePieceOnceWithItsOwnSound) {
    Load(Row());  // 0 1 2 3 on a row: from 1 only 0 and 2 are segments
    DragPoints({0, 1});
    const std::size_t soundsBefore = sounds.size();
    Piece* far = board->PieceOfPoint(3);
    // A new touch straight on point 3: the stroke goes on from 1, and 1-3 is no segment.
    Down(PointWorld(3));
    EXPECT_TRUE(far->Shaking());
    EXPECT_EQ(Stroke(), (std::vector<int>{0, 1}));
    EXPECT_EQ(std::vector<std::string>(sounds.begin() + static_cast<std::ptrdiff_t>(soundsBefore),
                                       sounds.end()),
              std::vector<std::string>{"Refused"})
        << "a refused move knocks, once, and scores no point";

    // Mid-shake the pictures swing while the piece and its collider stay put.
    const engine::Vector3 rest = far->transform().position();
    h.Step(4);
    EXPECT_NE(Part(far, "Disc")->transform().localPosition().x, 0.f);
    EXPECT_EQ(far->transform().position(), rest);
    h.StepSeconds(Piece::ShakeSeconds);
    EXPECT_FALSE(far->Shaking());
    EXPECT_EQ(Part(far, "Disc")->transform().localPosition().x, 0.f);

    // Resting on the piece does not shake it again; the stroke's own end never shakes.
    MoveTo(PointWorld(3) + engine::Vector2{0.05f, 0.f});
    EXPECT_FALSE(far->Shaking());
    Up();
    Down(PointWorld(1));
    EXPECT_FALSE(board->PieceOfPoint(1)->Shaking());
}

TEST_F(PuzzleTest, EachAcceptedSegmentTapsLightlyWhenVibrationIsOnAndAHintChimes) {
    Load(Row());
    engine::Vibration::Reset();
    DragPoints({0, 1});
    EXPECT_EQ(engine::Vibration::count(), 0) << "vibration off: still";
    PrefManager::SetInt("Vibration", 1);
    DragPoints({1, 2});
    EXPECT_EQ(engine::Vibration::count(), 1);
    EXPECT_EQ(engine::Vibration::lastMilliseconds(), BoardFeedback::kLightMs);
    sounds.clear();
    board->ShowHints();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "Hint");
}

TEST_F(PuzzleTest, TheStrokesEndCarriesARingInTheLineColourAndHintNumbersSitOnBadges) {
    board->SetPieceColor({0.9f, 0.3f, 0.2f, 1.f});
    Load(Row());
    Down(PointWorld(0));
    MoveTo(PointWorld(1));
    h.Step();
    Piece* end = board->PieceOfPoint(1);
    engine::GameObject* ring = Part(end, "EndRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_EQ(ring->GetComponent<engine::SpriteRenderer>()->color(),
              (engine::Color{0.9f, 0.3f, 0.2f, 1.f}));
    EXPECT_FALSE(Part(board->PieceOfPoint(0), "EndRing")->activeSelf());
    Up();

    // A hint numbers the path: each numbered piece shows its badge, drawn under its digits.
    board->ShowHints();
    h.Step();
    for (int entry = 0; entry < 4; ++entry) {
        Piece* piece = board->PieceOfEntry(entry);
        engine::GameObject* badge = Part(piece, "NumberBadge");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->activeSelf(), !piece->Numbers().empty()) << entry;
    }
    Piece* numbered = board->PieceOfEntry(0);
    ASSERT_FALSE(numbered->Numbers().empty());
    EXPECT_LT(Part(numbered, "NumberBadge")->GetComponent<engine::SpriteRenderer>()->sortingOrder(),
              Part(numbered, "Number")->GetComponent<engine::TextMesh>()->sortingOrder());
    // A clear leaves the last number on the label, so its badge stays under it.
    numbered->ClearHints();
    EXPECT_EQ(Part(numbered, "NumberBadge")->activeSelf(), !numbered->LabelText().empty());
}

}  // namespace
}  // namespace puzzle_test
